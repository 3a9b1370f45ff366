#pragma once

#include "platform/ui/FormBase.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "SEARCH BY CARD NUMBER": the number on a patient's ID card, typed by the clerk or by a barcode
// scanner typing into the box, opens the admission form on a new admission for the card's holder.
// A scanner types the whole number well within the timer's half second, and ends it with Enter,
// so one scan gives one search.
class frmIDCardSearch : public FormBase {
    Q_OBJECT
public:
    frmIDCardSearch();

    // Opens the admission form for the holder of the card in the box, or tells the clerk that no
    // patient holds it.
    void loadPatientInfo();
    // Whether a patient holds the card (a blank number never matches); the holder is kept for
    // the search that asked.
    bool CheckCardNumber(const QString& strHospnum);

    // The age from birth to admission in days, months and years, the units in the order of the
    // client site. birthDate: the masked birth-date box (its empty mask: born today); an
    // admission number reading "NEW" counts to today instead of the admission date.
    static QString ComputeAdmissionAge(const QString& birthDate, const QString& idNum, const QDate& admissionDate);

    // The timer's tick: it disarms itself and searches.
    void TmrBCode_Timer();

    QLabel* Label1;
    QLabel* lblCard;
    QLineEdit* txtCard;
    QPushButton* cmdSearch;
    QPushButton* cmdExit;
    QTimer* TmrBCode;

protected:
    void Form_Load() override;

private:
    void cmdSearch_Click();

    struct Holder
    {
        QString HospNum;
        QString PatientStatus;
    };
    Holder m_holder;
};
