// The patient's picture on the Documents page: the picture component set up at every load, a
// picture file chosen from disk, its storing with the admission save, and its deletion.
//
// The admission's picture is one row of the picture table, keyed 'tbMaster', 'PatientImages'
// and the admission number; the component finds it under "PATIENT", the same number and
// "PatientImages".

#include "admission/intake/frmAdmitPatient.h"

#include "core/ProgramFolders.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/components/ClsKorVisWebCam.h"
#include "platform/sql/Conn.h"
#include "platform/sql/DbError.h"
#include "platform/sql/TextFold.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryFile>

#include <memory>

namespace {

const QString PictureTable = QStringLiteral("tbMaster");
const QString PictureField = QStringLiteral("PatientImages");

ClsKorVisWebCam& webCam()
{
    ClsKorVisWebCam* component = session().WebCam.get();
    if (!component)
        throw DbError(QStringLiteral("The picture component is not set up."));
    return *component;
}

// Removes the stored picture of an admission.
void deletePictureRows(Conn& conn, const QString& IDNum)
{
    const TextMatch id = TextMatch::equals(conn.engine(), QStringLiteral("IDKEY"), IDNum);
    conn.execute(QStringLiteral("DELETE FROM Patient_Files.tbdbimage WHERE TableName = ? AND FieldName = ? AND ") + id.sql,
                 QVariantList{PictureTable, PictureField} + id.values);
}

// The copy of the picture the clerk chose last, kept while the program runs: a new choice
// replaces it, and it goes at the end.
std::unique_ptr<QTemporaryFile>& pictureCopy()
{
    static std::unique_ptr<QTemporaryFile> copy;
    return copy;
}

// Keeps a copy of the chosen picture in the temporary folder, as a Windows bitmap, in a file of
// its own that only the user can read (the folder is every user's: a fixed name there could be
// read, or taken first, by another); whole or not at all; the error's description on failure.
QString writeTemporaryCopy(const QImage& picture)
{
    const QString folder = TemporaryFolder();
    if (folder.isEmpty())
        return QStringLiteral("The workstation has no temporary folder for the picture's copy.");
    auto file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("PatientFile-XXXXXX.jpeg")));
    // Asking its name gives the file one: on Linux it may begin as a file without a name.
    if (!file->open() || file->fileName().isEmpty())
        return file->errorString();
    QImageWriter writer(file.get(), "bmp");
    if (!writer.write(picture))
        return writer.errorString();
    if (!file->flush())
        return file->errorString();
    file->close();
    pictureCopy() = std::move(file);
    return {};
}

} // namespace

void frmAdmitPatient::wirePictureButtons()
{
    connect(cmdOpenFile, &QPushButton::clicked, this, guard([this] { cmdOpenFile_Click(); }));
    connect(cmdDeleteImage, &QPushButton::clicked, this, guard([this] { cmdDeleteImage_Click(); }));
}

void frmAdmitPatient::showPicture(const QImage& picture)
{
    if (picture.isNull())
        PicFile->clear();
    else
        PicFile->setPixmap(QPixmap::fromImage(picture));
}

// Every load: the component once per run, then the admission's stored picture. A failure is
// shown and ends the set-up; the form opens all the same, and the next load tries again.
void frmAdmitPatient::InitializeWebcam()
{
    // Nothing chosen or shown in an earlier opening of the form carries over.
    CommonDialog1.FileName.clear();
    PicFile->clear();
    try {
        SessionValues& s = session();
        if (!s.WebCamInitialized) {
            if (!s.CurrentUser)
                throw DbError(QStringLiteral("The picture component needs the clerk's log-in."));
            s.WebCam = std::make_unique<ClsKorVisWebCam>();
            s.WebCam->SetKorvisUser(*s.CurrentUser);
            s.WebCam->SaveToDatabase = true;
            s.WebCamInitialized = true;
        }
        showPicture(webCam().GetImage(ClsKorVisWebCam::PatientKey, strIDNum, PictureField));
    } catch (const DbError& e) {
        MsgBox(e.description(), vbOKOnly);
    }
}

void frmAdmitPatient::LoadPatientImage()
{
    showPicture(webCam().SetImage(ClsKorVisWebCam::PatientKey, strIDNum, PictureField));
}

// The chooser keeps its file name: a cancelled choice after an earlier one shows that file again.
// A file that is no picture, or a copy that cannot be written, is refused with its description,
// and the chooser forgets the file so that the save stores nothing.
void frmAdmitPatient::cmdOpenFile_Click()
{
    const QString chosen = prompt().chooseOpenFile(QString(), QString(), QString());
    if (!chosen.isEmpty())
        CommonDialog1.FileName = chosen;
    if (CommonDialog1.FileName.isEmpty())
        return;
    QImageReader reader(CommonDialog1.FileName);
    const QImage picture = reader.read();
    const QString failure = picture.isNull() ? reader.errorString() : writeTemporaryCopy(picture);
    if (!failure.isEmpty()) {
        MsgBox(failure, vbOKOnly);
        CommonDialog1.FileName.clear();
        return;
    }
    showPicture(picture);
}

void frmAdmitPatient::cmdDeleteImage_Click()
{
    DeleteImagetoDB();
}

void frmAdmitPatient::SaveImagetoDB()
{
    QFile file(CommonDialog1.FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QDir::toNativeSeparators(CommonDialog1.FileName) + QStringLiteral(": ") + file.errorString());
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DbError(QDir::toNativeSeparators(CommonDialog1.FileName) + QStringLiteral(": ") + file.errorString());

    Conn& conn = sessionConnection();
    deletePictureRows(conn, strIDNum);
    conn.execute(QStringLiteral("INSERT INTO Patient_Files.tbdbimage (TableName, FieldName, IDKEY, FileType, ImgNote, "
                                "TransDate, DbImage, FileSize) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {PictureTable, PictureField, strIDNum, QStringLiteral(".jpeg"), QStringLiteral("Image"),
                  Clock::workstationNow().toString(QStringLiteral("M/d/yy H:mm")), content,
                  QString::number(content.size())});
}

// The delete goes to the database at once, whether the admission is saved or not; the chooser
// keeps its file, so a later save stores that file again. An admission on file is another
// station's to change once its hold lapsed and was taken over: the delete then proves the hold
// first, as a save does, and the refusal (a RecordLock::HeldElsewhere, naming the holder) is told
// once the transaction has ended, with the picture kept.
void frmAdmitPatient::DeleteImagetoDB()
{
    if (MsgBox(QStringLiteral("Do you want to permanently delete Image?"), vbYesNo | vbQuestion) != vbYes)
        return;
    try {
        Conn& conn = sessionConnection();
        Transaction transaction(conn);
        confirmAdmissionHeld();
        deletePictureRows(conn, strIDNum);
        transaction.commit();
    } catch (const DbError& e) {
        MsgBox(e.description(), vbOKOnly | vbCritical);
        return;
    }
    PicFile->clear();
    MsgBox(QStringLiteral("Patient image deleted!"), vbInformation);
}
