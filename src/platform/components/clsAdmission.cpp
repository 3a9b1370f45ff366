#include "platform/components/clsAdmission.h"

#include <QTimer>

clsAdmission::clsAdmission(Conn& conn) : Patient(conn), m_conn(conn) {}

clsAdmission::~clsAdmission() = default;
