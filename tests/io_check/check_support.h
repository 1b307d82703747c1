#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace check_test {

inline QString q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A VHF contest log that every robot takes in: the header as this program writes it, serial
// numbers as most contests send them, a duplicate on line 45 and a station nearer than 10 km on
// line 46. Own locator KP20LE; lines 40 to 46 are the QSO lines.
inline QStringList cleanLog() {
    return {
        q("[REG1TEST;1]"),
        q("TName=Kesäkuun VHF-testi"),
        q("TDate=20010603;20010604"),
        q("PCall=OH2XYZ"),
        q("PWWLo=KP20LE"),
        q("PExch="),
        q("PAdr1=Mäkitie 3"),
        q("PAdr2="),
        q("PSect=Yleinen"),
        q("PBand=144 MHz"),
        q("PClub=OH2AP"),
        q("RName=Matti Meikäläinen"),
        q("RCall=OH2XYZ"),
        q("RAdr1=Tunturitie 5"),
        q("RAdr2="),
        q("RPoCo=00100"),
        q("RCity=Helsinki"),
        q("RCoun=Finland"),
        q("RPhon="),
        q("RHBBS="),
        q("MOpe1="),
        q("MOpe2="),
        q("STXEq=IC-275"),
        q("SPowe=100"),
        q("SRXEq=IC-275"),
        q("SAnte=9 el Yagi"),
        q("SAntH=10;120"),
        q("CQSOs=7;1"),
        q("CQSOP=553"),
        q("CWWLs=5;500;1"),
        q("CWWLB=2500"),
        q("CExcs=0;0;1"),
        q("CExcB="),
        q("CDXCs=0;0;0"),
        q("CDXCB=0"),
        q("CToSc=3053"),
        q("CODXC=OH1AA;;162"),
        q("[Remarks]"),
        q("[QSORecords;7]"),
        q("010603;0905;OH1AA;1;59;001;57;012;;KP10AB;162;;N;;"),
        q("010603;0930;OH3BB/P;2;599;002;579;003;;KP21CD;114;;N;;"),
        q("010603;1002;OH5CC;6;59;003;59;020;;KP30EF;78;;N;;"),
        q("010603;1130;OH6EE;1;59;004;59;007;;KP21AA;105;;;;"),
        q("010603;2359;ES1DD;1;55;005;53;101;;KO29JK;84;;N;;"),
        q("010604;0001;OH1AA;1;59;006;59;013;;KP10AB;0;;;;D"),
        q("010604;0015;OH2ZZ;1;59;007;59;044;;KP20LF;10;;N;;"),
        q("[This EDI saved by Tuiskuri v 14.02.2001]"),
    };
}

// Line `number` (1-based) replaced by the text.
inline void setLine(QStringList& lines, int number, const char* text) {
    lines[number - 1] = q(text);
}

// Field `field` (0-based) of the QSO line `number` replaced by the value.
inline void setField(QStringList& lines, int number, int field, const char* value) {
    QStringList fields = lines[number - 1].split(';');
    fields[field] = q(value);
    lines[number - 1] = fields.join(';');
}

// The value of the header key.
inline void setHeader(QStringList& lines, const char* key, const char* value) {
    const QString prefix = q(key) + '=';
    for (QString& line : lines) {
        if (line.startsWith(prefix)) line = prefix + q(value);
    }
}

}  // namespace check_test
