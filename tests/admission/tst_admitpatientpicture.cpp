#include "TestMain.h"
#include "admission/intake/frmAdmitPatient.h"
#include "core/HandOver.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/components/ClsKorVisWebCam.h"
#include "platform/components/clsAdmission.h"
#include "platform/sql/Conn.h"
#include "AdmissionFixture.h"
#include "AdmissionFormSession.h"
#include "CompleteAdmission.h"
#include "ScriptedPrompt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace tst_admitpatientpicture {

using namespace AdmissionFixture;

namespace {

const QString SaveRefused = QStringLiteral(
    "Unable to save. Patient's record is exclusively in use by another station! Nothing was saved; please open the record "
    "again later...");
const QString HoldLapsed = QStringLiteral(
    "Unable to save. This station's hold on the patient's record has lapsed. Nothing was saved; please open the record "
    "again...");

const QString PictureRows = QStringLiteral("SELECT TableName, FieldName, IDKEY, FileType, ImgNote, TransDate, DbImage, FileSize "
                                           "FROM Patient_Files.tbdbimage");

QByteArray pictureBytes(const QSize& size, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The size the box shows, or an empty size when it shows nothing.
QSize shownSize(const frmAdmitPatient& form)
{
    const QPixmap picture = form.PicFile->pixmap();
    return picture.isNull() ? QSize() : picture.size();
}

} // namespace

class tst_AdmitPatientPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsTheAdmissionsOwnPicture();
    void componentIsSetUpOncePerRun();
    void componentWithoutALogInIsTriedAgain();
    void componentKnowsItsKindsAndStore();
    void saveStoresTheChosenFile_data();
    void saveStoresTheChosenFile();
    void failingSaveKeepsTheStoredPicture();
    void chosenPictureIsShownAndCopied();
    void cancelledChoiceTakesTheEarlierFileAgain();
    void unreadableFileIsRefused_data();
    void unreadableFileIsRefused();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void failingDeleteKeepsThePicture();
    void deleteProvesTheHold_data();
    void deleteProvesTheHold();
    void newAdmissionsDeleteNeedsNoHold();

private:
    // Opens the form on a confined admission, as Edit Patient Info does.
    void openAdmission(const QString& idNum);
    void storePicture(const QString& idNum, const QByteArray& bytes);
    int pictureRowCount();
    // The workstation whose lock holds the admission, empty when none does.
    QString lockHolder(const QString& idNum);

    QTemporaryDir m_files;
    std::unique_ptr<AdmissionFormSession> db;
    std::unique_ptr<frmAdmitPatient> form;
};

void tst_AdmitPatientPicture::initTestCase()
{
    QVERIFY(m_files.isValid());
    // The temporary copy goes to the system's temporary folder: this program's own here, so
    // that no other program's copy is touched.
    QVERIFY(QDir(m_files.path()).mkdir(QStringLiteral("temp")));
    qputenv("TMPDIR", QFile::encodeName(m_files.filePath(QStringLiteral("temp"))));
}

void tst_AdmitPatientPicture::init()
{
    db = std::make_unique<AdmissionFormSession>();
    insertAll(db->conn());
    form = std::make_unique<frmAdmitPatient>();
}

void tst_AdmitPatientPicture::cleanup()
{
    if (form && form->isLoaded())
        form->Unload();
    form.reset();
    db.reset();
    Clock::setWorkstationNow({});
}

void tst_AdmitPatientPicture::openAdmission(const QString& idNum)
{
    handOver().CurrentIDNum = idNum;
    form->setNewAdmission(false);
    form->setNewPatient(false);
    form->setIDNumber(idNum);
    form->Load();
}

void tst_AdmitPatientPicture::storePicture(const QString& idNum, const QByteArray& bytes)
{
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Files.tbdbimage (TableName, FieldName, IDKEY, FileType, ImgNote, "
                                      "TransDate, DbImage, FileSize) VALUES ('tbMaster', 'PatientImages', ?, '.jpeg', "
                                      "'Image', '5/1/24 8:30', ?, ?)"),
                       {idNum, bytes, QString::number(bytes.size())});
}

int tst_AdmitPatientPicture::pictureRowCount()
{
    return db->conn().query(PictureRows).RecordCount();
}

QString tst_AdmitPatientPicture::lockHolder(const QString& idNum)
{
    const Recordset lock = db->conn().query(
        QStringLiteral("SELECT Workstation FROM Patient_Data.tbAdmRecordLock WHERE Kind = 'ADMISSION' AND KeyValue = ?"), {idNum});
    return lock.isEmpty() ? QString() : lock.text(QStringLiteral("Workstation"));
}

// ---------------------------------------------------------------------------------------------

// Each admission shows its own picture; one without a picture leaves the box empty, also after
// an admission that had one.
void tst_AdmitPatientPicture::loadShowsTheAdmissionsOwnPicture()
{
    storePicture(ConfinedIDNum, pictureBytes(QSize(40, 50), "JPEG"));
    // A picture of another admission of the table's other kinds is not this admission's.
    db->conn().execute(QStringLiteral("INSERT INTO Patient_Files.tbdbimage (TableName, FieldName, IDKEY, DbImage) "
                                      "VALUES ('tbMaster', 'OtherImages', ?, ?)"),
                       {MotherIDNum, pictureBytes(QSize(10, 10), "PNG")});

    openAdmission(ConfinedIDNum);
    QCOMPARE(shownSize(*form), QSize(40, 50));
    form->Unload();

    openAdmission(MotherIDNum);
    QCOMPARE(form->strIDNum, MotherIDNum);
    QCOMPARE(shownSize(*form), QSize());
}

void tst_AdmitPatientPicture::componentIsSetUpOncePerRun()
{
    openAdmission(ConfinedIDNum);
    QVERIFY(session().WebCamInitialized);
    const ClsKorVisWebCam* first = session().WebCam.get();
    QVERIFY(first && first->SaveToDatabase);
    form->Unload();

    // The next opening asks the same component for the picture of the admission it opens.
    storePicture(MotherIDNum, pictureBytes(QSize(30, 20), "BMP"));
    openAdmission(MotherIDNum);
    QCOMPARE(session().WebCam.get(), first);
    QCOMPARE(shownSize(*form), QSize(30, 20));
}

// Without a log-in the component cannot be set up: the clerk is told, the form opens without a
// picture, and the next opening sets the component up.
void tst_AdmitPatientPicture::componentWithoutALogInIsTriedAgain()
{
    storePicture(ConfinedIDNum, pictureBytes(QSize(40, 50), "JPEG"));
    auto user = std::move(session().CurrentUser);
    {
        ScriptedPrompt script;
        script.expectMessage(QStringLiteral("log-in"), vbOK);
        openAdmission(ConfinedIDNum);
        script.verify();
        QVERIFY(form->isLoaded());
        QVERIFY(!session().WebCamInitialized);
        QCOMPARE(shownSize(*form), QSize());
        form->Unload();
    }
    session().CurrentUser = std::move(user);
    openAdmission(ConfinedIDNum);
    QVERIFY(session().WebCamInitialized);
    QCOMPARE(shownSize(*form), QSize(40, 50));
}

// Only patients' pictures are kept, and only in the database store; a component not told to use
// it finds none. A key is an admission number in any letter case, as "New" is.
void tst_AdmitPatientPicture::componentKnowsItsKindsAndStore()
{
    storePicture(QStringLiteral("New"), pictureBytes(QSize(7, 9), "PNG"));
    ClsKorVisWebCam webCam;
    webCam.SetKorvisUser(*session().CurrentUser);
    QVERIFY(webCam.GetImage(QStringLiteral("PATIENT"), QStringLiteral("New"), QStringLiteral("PatientImages")).isNull());
    webCam.SaveToDatabase = true;
    QCOMPARE(webCam.GetImage(QStringLiteral("PATIENT"), QStringLiteral("NEW"), QStringLiteral("PatientImages")).size(),
             QSize(7, 9));
    QVERIFY(webCam.GetImage(QStringLiteral("PATIENT"), QStringLiteral("New"), QStringLiteral("OtherImages")).isNull());
    QVERIFY_THROWS_EXCEPTION(DbError, webCam.GetImage(QStringLiteral("DOCTOR"), QStringLiteral("New"),
                                                      QStringLiteral("PatientImages")));
    // Bytes that are no picture show none.
    db->conn().execute(QStringLiteral("UPDATE Patient_Files.tbdbimage SET DbImage = ?"), {QByteArray("garbage")});
    QVERIFY(webCam.GetImage(QStringLiteral("PATIENT"), QStringLiteral("New"), QStringLiteral("PatientImages")).isNull());
}

// The save stores the chosen file itself, in place of the stored picture, whatever its format;
// the component then shows it.
void tst_AdmitPatientPicture::saveStoresTheChosenFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size");
    QTest::newRow("jpeg") << "portrait.jpg" << pictureBytes(QSize(64, 80), "JPEG") << QSize(64, 80);
    QTest::newRow("bitmap") << "portrait.bmp" << pictureBytes(QSize(16, 8), "BMP") << QSize(16, 8);
    QTest::newRow("apostrophe in the path") << "O'NEIL's picture.png" << pictureBytes(QSize(12, 12), "PNG") << QSize(12, 12);
}

void tst_AdmitPatientPicture::saveStoresTheChosenFile()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    storePicture(ConfinedIDNum, pictureBytes(QSize(5, 5), "JPEG"));
    Clock::setWorkstationNow(QDateTime(QDate(2024, 3, 7), QTime(9, 5)));
    openAdmission(ConfinedIDNum);
    form->CommonDialog1.FileName = writeFile(m_files.filePath(fileName), bytes);

    Conn& conn = db->conn();
    {
        Transaction transaction(conn);
        form->SaveImagetoDB();
        transaction.commit();
    }
    Recordset rs = conn.query(PictureRows);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.text(QStringLiteral("TableName")), QStringLiteral("tbMaster"));
    QCOMPARE(rs.text(QStringLiteral("FieldName")), QStringLiteral("PatientImages"));
    QCOMPARE(rs.text(QStringLiteral("IDKEY")), ConfinedIDNum);
    QCOMPARE(rs.text(QStringLiteral("FileType")), QStringLiteral(".jpeg"));
    QCOMPARE(rs.text(QStringLiteral("ImgNote")), QStringLiteral("Image"));
    QCOMPARE(rs.text(QStringLiteral("TransDate")), QStringLiteral("3/7/24 9:05"));
    QCOMPARE(rs.value(QStringLiteral("DbImage")).toByteArray(), bytes);
    QCOMPARE(rs.text(QStringLiteral("FileSize")), QString::number(bytes.size()));

    form->LoadPatientImage();
    QCOMPARE(shownSize(*form), size);
}

// A chosen file that is gone by the save raises, so the admission save rolls back; the stored
// picture stays.
void tst_AdmitPatientPicture::failingSaveKeepsTheStoredPicture()
{
    const QByteArray stored = pictureBytes(QSize(5, 5), "JPEG");
    storePicture(ConfinedIDNum, stored);
    openAdmission(ConfinedIDNum);
    form->CommonDialog1.FileName = m_files.filePath(QStringLiteral("gone.jpg"));

    Conn& conn = db->conn();
    try {
        Transaction transaction(conn);
        form->SaveImagetoDB();
        QFAIL("the save of a missing file went through");
    } catch (const DbError& e) {
        QVERIFY2(e.description().contains(QStringLiteral("gone.jpg")), qPrintable(e.description()));
    }
    Recordset rs = conn.query(PictureRows);
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.value(QStringLiteral("DbImage")).toByteArray(), stored);
}

// A chosen picture is shown, copied to the temporary folder as a bitmap in a file of its own
// that only the user can read, and left for the save; nothing is stored before the save. A name
// another user took in the shared folder stops nothing; a second choice replaces the copy.
void tst_AdmitPatientPicture::chosenPictureIsShownAndCopied()
{
    const QDir temp(QDir::tempPath());
    QVERIFY(temp.path().startsWith(m_files.path()));
    // The name the copy once had, taken first by someone else.
    QVERIFY(temp.mkdir(QStringLiteral("PatientFile.jpeg")));
    const auto copies = [&] { return QDir(temp.path()).entryList({QStringLiteral("PatientFile-*.jpeg")}, QDir::Files); };
    openAdmission(ConfinedIDNum);
    ScriptedPrompt script;
    for (const QSize size : {QSize(33, 44), QSize(12, 10)}) {
        const QString file = writeFile(m_files.filePath(QStringLiteral("chosen.jpg")), pictureBytes(size, "JPEG"));
        script.answerFile(file);
        form->cmdOpenFile->click();
        QCOMPARE(form->CommonDialog1.FileName, file);
        QCOMPARE(shownSize(*form), size);

        QCOMPARE(copies().size(), 1);
        const QString copy = temp.filePath(copies().first());
        QCOMPARE(QFileInfo(copy).permissions() & QFile::Permissions(0x7077), QFile::ReadOwner | QFile::WriteOwner);
        QFile written(copy);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(2) == "BM");
        QCOMPARE(QImage(copy).size(), size);
    }
    script.verify();
    QCOMPARE(pictureRowCount(), 0);
}

void tst_AdmitPatientPicture::cancelledChoiceTakesTheEarlierFileAgain()
{
    openAdmission(ConfinedIDNum);
    const QString file = writeFile(m_files.filePath(QStringLiteral("first.png")), pictureBytes(QSize(21, 21), "PNG"));
    ScriptedPrompt script;
    script.answerFile(file).answerFile(QString());
    form->cmdOpenFile->click();
    form->PicFile->clear();
    form->cmdOpenFile->click();
    script.verify();
    QCOMPARE(form->CommonDialog1.FileName, file);
    QCOMPARE(shownSize(*form), QSize(21, 21));
}

// A file that is no picture, or cannot be read, is refused with its description: the box keeps
// the stored picture and the chooser forgets the file, so the save stores nothing.
void tst_AdmitPatientPicture::unreadableFileIsRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");   // null: no such file
    QTest::newRow("text file") << "notes.txt" << QByteArray("Patient's notes\n");
    QTest::newRow("named as a picture") << "fake.jpg" << QByteArray("not a picture");
    QTest::newRow("empty file") << "empty.jpg" << QByteArray("");
    QTest::newRow("missing file") << "missing.jpg" << QByteArray();
}

void tst_AdmitPatientPicture::unreadableFileIsRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    storePicture(ConfinedIDNum, pictureBytes(QSize(40, 50), "JPEG"));
    openAdmission(ConfinedIDNum);
    const QString file = m_files.filePath(fileName);
    if (!content.isNull())
        writeFile(file, content);

    ScriptedPrompt script;
    script.answerFile(file).expectMessage(QString(), vbOK);
    form->cmdOpenFile->click();
    script.verify();
    const ScriptedPrompt::Shown& refusal = script.shown().last();
    QVERIFY(!refusal.text.isEmpty());
    QCOMPARE(refusal.buttons, int(vbOKOnly));
    QCOMPARE(form->CommonDialog1.FileName, QString());
    QCOMPARE(shownSize(*form), QSize(40, 50));
    QCOMPARE(pictureRowCount(), 1);
}

void tst_AdmitPatientPicture::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("Yes") << int(vbYes) << 0 << QSize();
    QTest::newRow("No") << int(vbNo) << 1 << QSize(40, 50);
}

// Yes deletes at once, before any save, and only this admission's picture; No keeps it.
void tst_AdmitPatientPicture::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, rowsLeft);
    QFETCH(QSize, shown);
    storePicture(ConfinedIDNum, pictureBytes(QSize(40, 50), "JPEG"));
    storePicture(MotherIDNum, pictureBytes(QSize(8, 8), "JPEG"));
    openAdmission(ConfinedIDNum);

    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("Do you want to permanently delete Image?"), answer);
    if (answer == vbYes)
        script.expectMessage(QStringLiteral("Patient image deleted!"), vbOK);
    form->cmdDeleteImage->click();
    script.verify();
    QCOMPARE(script.shown().first().buttons, int(vbYesNo));
    QCOMPARE(script.shown().first().icon, int(vbQuestion));
    if (answer == vbYes)
        QCOMPARE(script.shown().last().icon, int(vbInformation));
    QCOMPARE(shownSize(*form), shown);
    const Recordset rs = db->conn().query(PictureRows + QStringLiteral(" WHERE IDKEY = ?"), {ConfinedIDNum});
    QCOMPARE(rs.RecordCount(), rowsLeft);
    QCOMPARE(pictureRowCount(), rowsLeft + 1);

    // The box reloads from the database as it now stands.
    form->LoadPatientImage();
    QCOMPARE(shownSize(*form), shown);
}

void tst_AdmitPatientPicture::failingDeleteKeepsThePicture()
{
    storePicture(ConfinedIDNum, pictureBytes(QSize(40, 50), "JPEG"));
    openAdmission(ConfinedIDNum);
    db->conn().execute(QStringLiteral("DROP TABLE Patient_Files.tbdbimage"));

    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("Do you want to permanently delete Image?"), vbYes)
        .expectMessage(QStringLiteral("tbdbimage"), vbOK);
    form->cmdDeleteImage->click();
    script.verify();
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown().last().icon, int(vbCritical));
    QCOMPARE(shownSize(*form), QSize(40, 50));
}

// The delete of an admission on file proves first that this log-in still holds it, as a save
// does. Once the hold is gone (it lapsed and another station took the admission over, whether
// that station still holds it or gave it up; or this log-in's own row was given back) nothing is
// deleted, the box keeps the picture and the clerk is told who holds the admission, or that this
// station's hold has lapsed when nobody does.
void tst_AdmitPatientPicture::deleteProvesTheHold_data()
{
    QTest::addColumn<QString>("hold");
    QTest::addColumn<QString>("holder");   // the lock's workstation afterwards
    QTest::addColumn<QString>("refusal");  // empty: the picture was deleted
    QTest::newRow("kept") << "kept" << "STATION-1" << QString();
    QTest::newRow("lapsed and taken over") << "taken" << "STATION-2" << SaveRefused + QStringLiteral("\n\nIn use at STATION-2.");
    QTest::newRow("lapsed, taken over and given up") << "given up" << QString() << HoldLapsed;
    QTest::newRow("given back by this log-in") << "released" << QString() << HoldLapsed;
}

void tst_AdmitPatientPicture::deleteProvesTheHold()
{
    QFETCH(QString, hold);
    QFETCH(QString, holder);
    QFETCH(QString, refusal);
    storePicture(ConfinedIDNum, pictureBytes(QSize(40, 50), "JPEG"));
    openAdmission(ConfinedIDNum);
    QCOMPARE(lockHolder(ConfinedIDNum), QStringLiteral("STATION-1"));
    std::unique_ptr<Conn> other = db->openAnother();
    clsAdmission station2(*other);
    station2.setStation(QStringLiteral("STATION-2"), QStringLiteral("CLERK2"), 2);
    if (hold == QLatin1String("taken") || hold == QLatin1String("given up")) {
        // Not renewed for longer than a holder may stay silent.
        db->conn().execute(QStringLiteral("UPDATE Patient_Data.tbAdmRecordLock SET LockedAtEpoch = LockedAtEpoch - ?"),
                           {RecordLock::abandonedAfterSeconds + 60});
        QString hospNum;
        QVERIFY(station2.OpenAdmission(ConfinedIDNum, hospNum));
        if (hold == QLatin1String("given up"))
            station2.CloseAdmission();
    } else if (hold == QLatin1String("released")) {
        RecordLock::release(db->conn(), QStringLiteral("ADMISSION"), ConfinedIDNum, db->admission().station());
    }

    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("Do you want to permanently delete Image?"), vbYes);
    script.expectMessage(refusal.isEmpty() ? QStringLiteral("Patient image deleted!") : refusal, vbOK);
    form->cmdDeleteImage->click();
    script.verify();
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(pictureRowCount(), refusal.isEmpty() ? 0 : 1);
    QCOMPARE(shownSize(*form), refusal.isEmpty() ? QSize() : QSize(40, 50));
    if (!refusal.isEmpty()) {
        QCOMPARE(script.shown().last().text, refusal);
        QCOMPARE(script.shown().last().icon, int(vbCritical));
    }
    QCOMPARE(lockHolder(ConfinedIDNum), holder);
}

// A new admission is on file nowhere and held by no one: its picture, keyed "New", goes at once.
void tst_AdmitPatientPicture::newAdmissionsDeleteNeedsNoHold()
{
    storePicture(QStringLiteral("New"), pictureBytes(QSize(7, 9), "PNG"));
    storePicture(ConfinedIDNum, pictureBytes(QSize(40, 50), "JPEG"));
    CompleteAdmission::open(*form);
    QCOMPARE(form->strIDNum, QStringLiteral("New"));
    QCOMPARE(shownSize(*form), QSize(7, 9));

    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("Do you want to permanently delete Image?"), vbYes)
        .expectMessage(QStringLiteral("Patient image deleted!"), vbOK);
    form->cmdDeleteImage->click();
    script.verify();
    QCOMPARE(shownSize(*form), QSize());
    QCOMPARE(db->conn().query(PictureRows + QStringLiteral(" WHERE IDKEY = 'New'")).RecordCount(), 0);
    QCOMPARE(pictureRowCount(), 1);
    QCOMPARE(db->conn().query(QStringLiteral("SELECT KeyValue FROM Patient_Data.tbAdmRecordLock")).RecordCount(), 0);
}

} // namespace tst_admitpatientpicture

KORVIS_TEST_MAIN(tst_admitpatientpicture::tst_AdmitPatientPicture)
#include "tst_admitpatientpicture.moc"
