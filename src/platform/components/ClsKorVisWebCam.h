#pragma once

#include <QImage>
#include <QString>

class clsCurrentUser;

// The picture component, "prjKorVisWebCam.ClsKorVisWebCam": the pictures the suite keeps of its
// records in the picture table of Patient_Files, one stored file per table, field and key
// (TableName, FieldName, IDKEY). Callers name the kind of record ("PATIENT"), which stands for
// the table its pictures are filed under ("tbMaster"). It reads on the connection of the user
// it was handed, so a read inside a caller's transaction sees what that transaction wrote.
class ClsKorVisWebCam
{
public:
    // The kinds of record the component keeps pictures of.
    static const QString PatientKey;   // "PATIENT"

    // The clerk whose connection the pictures are read on; called once, right after creation.
    void SetKorvisUser(clsCurrentUser& user) { m_user = &user; }
    // The pictures live in the database's picture table. This port has no other store, so a
    // component not told so finds no picture.
    bool SaveToDatabase = false;

    // The stored picture of a record's field ("PATIENT", an admission number, "PatientImages"),
    // whatever format its bytes are in: a null image when none is stored or the stored bytes
    // are no picture. Raises DbError for a kind of record it does not know, without a user, or
    // when the read fails.
    QImage GetImage(const QString& key, const QString& IDKEY, const QString& fieldName) const;
    // The same picture, under the name the admission form's own reload calls it by.
    QImage SetImage(const QString& key, const QString& IDKEY, const QString& fieldName) const
    {
        return GetImage(key, IDKEY, fieldName);
    }

private:
    clsCurrentUser* m_user = nullptr;
};
