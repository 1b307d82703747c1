#pragma once

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

#include "platform/controls/grid_column.h"
#include "platform/table/query.h"
#include "platform/table/subscription.h"
#include "platform/table/table.h"

// The rows of a query as an item model: one model column per grid column, each naming a column
// of the query. A value is shown as the field of the same name in `formats` shows its values (the
// QSO table's "0 km", "hhmm", "000"), so that the query's rows read like the table's.
class QueryModel : public QAbstractTableModel {
  public:
    QueryModel(tbl::Query& query, const tbl::Table& formats, QObject* parent = nullptr);

    void setColumns(std::vector<ctl::GridColumn> columns);
    const std::vector<ctl::GridColumn>& columns() const { return columns_; }
    // The query's rows were read again, or it was closed.
    void queryChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    struct Source {
        int queryColumn = -1;
        const tbl::Field* field = nullptr;
    };
    void resolveColumns();
    QString textAt(int row, const Source& source) const;

    tbl::Query& query_;
    const tbl::Table& formats_;
    std::vector<ctl::GridColumn> columns_;
    std::vector<Source> sources_;
};

// A read-only grid over a query, selecting whole rows, that follows the query whenever it opens
// or closes (it holds the query's change event while it lives).
class QueryGrid : public QTableView {
  public:
    QueryGrid(tbl::Query& query, const tbl::Table& formats, QWidget* parent = nullptr);

    void setColumns(std::vector<ctl::GridColumn> columns);
    QueryModel* queryModel() const { return model_; }

  private:
    QueryModel* model_;
    tbl::Subscription following_;
};
