#pragma once

#include <QDate>
#include <QString>

#include "platform/table/table.h"

class TKisadata;

// The values that the row filters compare with; each installer sets its own before it
// switches filtering on, and they keep their last values until then.
struct FilterParams {
    QString hakuKutsu;      // call of the duplicate check and the square marking
    QString hakuBand;       // band as its edit text ("144")
    double hakuNumero = 0;  // QSO number below which earlier rows count
    QString hakuMuoto;      // propagation mode of the statistics
    QString listaKutsu;     // QSO list choices
    QString listaPvm;
    QString listaLoka;
    QDate alkudate, loppudate;  // date range of the statistics
    QDate alaku, loppu;         // date range of the worked-squares list
    int valintaBand = 0;        // band of the worked-squares list
};

// The QSO row filters: each callback answers for the row that the table hands it.
namespace filters {

using Callback = tbl::Table::FilterCallback;

Callback Table2FilterRecord(TKisadata& data);  // rows of the current contest
Callback emuoto();                             // satellite QSOs
Callback calli(TKisadata& data);
Callback loca(TKisadata& data);
Callback band(TKisadata& data);
Callback bandetpvm(TKisadata& data);
Callback propagaatio(TKisadata& data);
Callback pvm(TKisadata& data);
Callback qsl();
Callback qslt();
Callback qsltuhf();
Callback saadut();
Callback lahetetyt();
Callback saadutlahet();
Callback luvatut();
Callback kutsulla(TKisadata& data);
Callback deitilla(TKisadata& data);
Callback lokalla(TKisadata& data);

// A QSO date inside a range: after the start date and not after the end date.
bool insideRange(const QDate& date, const QDate& start, const QDate& end);
// The band of the worked-squares list must be a whole number; a Finnish message otherwise.
int wholeBand(const QString& text);

}  // namespace filters
