#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The tool's only window. The first time it becomes active it adds the five indexes to kisa.db
// in its directory, one progress line per index, and stops at the first failure.
class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // The directory holding kisa.db; empty is the working directory.
    explicit TForm1(const QString& directory = QString(), QWidget* parent = nullptr);

    // Shows the engine's error message. A standard error box unless replaced.
    std::function<void(const QString& message)> showError;

    QPlainTextEdit* Memo1;
    QPushButton* Button1;

    void FormActivate();
    void Button1Click();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    QString directory_;
    bool activated_ = false;
};
