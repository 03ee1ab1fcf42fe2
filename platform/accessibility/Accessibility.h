// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The program's accessibility, attached to the toolkit's for the life of
// this object: the accessible classes of the program's application object,
// windows and tree, and what the platform's bridge to screen readers needs
// besides. Made before the application object, so that nothing asks for an
// accessible interface before the program's classes are in place.
class Accessibility : public QObject
{
    Q_OBJECT

public:
    // Before the QApplication exists.
    static void Prepare();

    // Logs one line (kwentra.accessibility) unless `version` ("6.8.2") is
    // one of the Qt versions with which the program's accessibility has been
    // tested on this platform (PlatformAccessibility::TestedQt); returns
    // whether it is.
    static bool CheckTestedQt(const char *version);

    explicit Accessibility(QObject *parent = nullptr);
    ~Accessibility() override;
};
