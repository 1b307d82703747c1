#pragma once

#include <QByteArray>
#include <QString>

// The single-byte Windows-1252 code page of every text file and every stored text.
namespace tbl::cp1252 {

bool canEncode(QChar c);
bool canEncode(const QString& text);
// Characters that the code page cannot hold are dropped; callers check canEncode first.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

}  // namespace tbl::cp1252
