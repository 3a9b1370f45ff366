#pragma once

// New admission and file numbers from the database. The admission save calls these inside
// its open transaction, so a number drawn for a save that is rolled back is handed out again.
// Each shows its own message on failure and returns false; the caller only acts on the result.
// Inside a transaction the message waits until the transaction has ended, and a failed draw
// leaves the transaction unspoiled.

// A new file (control) number into NewHospNum; an empty number is a failure.
bool GetNewFileNum();
// A new admission number into CurrentIDNum; on failure CurrentIDNum keeps its value.
bool GetNewIDNum();
// The same for a well baby's admission, with the error's own description on failure.
bool RequestNewIDNum();
