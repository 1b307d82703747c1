#pragma once

#include <QValidator>

#include "platform/table/edit_mask.h"

namespace tbl {
class Field;
}

namespace ctl {

// Refuses any character that Windows-1252 cannot hold, so that nothing typed ever needs to be
// changed on its way to a table or a text file. Optionally turns letters to upper case as they
// are typed (all of them, or those that an edit mask asks for) and limits the length.
class Cp1252Validator : public QValidator {
    Q_OBJECT

  public:
    explicit Cp1252Validator(QObject* parent = nullptr);

    // A validator for typing into a field: the case that the field's edit mask asks for and at
    // most as many characters as the mask has positions, or as the field's size allows.
    static Cp1252Validator* forField(const tbl::Field& field, QObject* parent);
    void setField(const tbl::Field& field);

    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }
    void setCaseMask(const tbl::EditMask& mask) { caseMask_ = mask; }
    void setMaxLength(int length) { maxLength_ = length; }  // 0: no limit
    int maxLength() const { return maxLength_; }

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

  private:
    QString converted(const QString& text) const;

    bool upperCase_ = false;
    tbl::EditMask caseMask_;
    int maxLength_ = 0;
};

}  // namespace ctl
