#include "platform/suite/Schema.h"

// The pictures of the suite (Patient_Files): one stored file per record and field. A patient's
// picture is kept under TableName 'tbMaster' and FieldName 'PatientImages' with the admission
// number as IDKEY, so a readmission starts without one. Every column but the file's bytes is
// text, the date and the size included, as the program writes them.
SchemaStep schemaPictures()
{
    return {11, {
        R"(CREATE TABLE Patient_Files.tbdbimage (
        TableName VARCHAR(50) NOT NULL,
        FieldName VARCHAR(50) NOT NULL,
        IDKEY VARCHAR(10) NOT NULL,
        FileType VARCHAR(10),
        ImgNote VARCHAR(50),
        TransDate VARCHAR(20),
        DbImage {BLOB},
        FileSize VARCHAR(20),
        PRIMARY KEY (TableName, FieldName, IDKEY)))",
    }};
}
