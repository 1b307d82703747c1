#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tbl {

// An edit mask of the form "mask;save literals;blank": ">" turns the following letters
// to upper case, "!" lets a short text fill the mask from the right, "L"/"l" a letter, "A"/"a"
// a letter or digit, "C"/"c" any character, "0"/"9" a digit; upper-case and "0" positions are
// required, the others optional; any other character is a literal.
class EditMask {
  public:
    EditMask() = default;
    explicit EditMask(const QString& definition);

    bool isEmpty() const { return mask_.isEmpty(); }
    int length() const;
    // The text as the field stores it, or nothing when a required position is missing or a
    // character does not fit its position. An empty text is accepted (the field is cleared).
    std::optional<QString> apply(const QString& text) const;
    // Case conversion as typed, for the controls.
    QString convertCase(const QString& text) const;

  private:
    struct Position {
        QChar kind;  // mask character, or 0 for a literal
        QChar literal;
        bool upper = false;
    };
    QString mask_;
    QList<Position> positions_;
    bool rightFill_ = false;
};

}  // namespace tbl
