#pragma once

#include <QLabel>

#include "platform/controls/field_link.h"

namespace ctl {

// Read-only text bound to a field of the current record: shows its display text.
class DBLabel : public QLabel {
    Q_OBJECT

  public:
    DBLabel(tbl::Table& table, const QString& fieldName, QWidget* parent = nullptr);

    tbl::Table& table() const { return link_.table(); }
    tbl::Field* field() const { return link_.field(); }
    void reload();

  private:
    FieldLink link_;
};

}  // namespace ctl
