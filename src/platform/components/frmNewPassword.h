#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A clerk's first log-in: the clerk chooses a password and types it twice.
class frmNewPassword : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MinimumLength = 8;

    explicit frmNewPassword(const QString& employeeName, QWidget* parent = nullptr);

    QLabel* lblHeading;
    QLineEdit* txtNewPassword;
    QLineEdit* txtConfirmPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Hands the chosen password over once; both boxes are emptied.
    QString takePassword();

    void accept() override;
};
