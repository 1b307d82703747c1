#pragma once

#include <QStyledItemDelegate>

namespace ctl {

class DBGrid;

// The cell editors of a DBGrid: a line edit that takes only what the field can hold, or an
// editable drop-down for a column with a pick list. Keys typed into an editor go to the grid
// first.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    explicit GridDelegate(DBGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    static QString editorText(const QWidget* editor);
    // Whether the last text written from an editor was taken.
    bool lastCommitOk() const { return lastCommitOk_; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    void typed(QWidget* editor) const;

    DBGrid* grid_;
    mutable bool lastCommitOk_ = true;
};

}  // namespace ctl
