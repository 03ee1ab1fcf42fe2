// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QVersionNumber>

class QObject;

// What one platform's bridge to screen readers needs beyond the accessible
// classes that every platform shares. The build links the implementation
// for its platform.
namespace PlatformAccessibility {

// Before the QApplication exists.
void Prepare();
// Once the QApplication exists; what is made lives as long as `owner`.
void Attach(QObject *owner);
void Detach();

// The Qt versions (major.minor) with which the program's accessible classes
// and its reports past Qt's bridge have been tested on this platform. They
// rely on how Qt's accessibility works inside, where they check at run time
// what they can.
QList<QVersionNumber> TestedQt();

} // namespace PlatformAccessibility
