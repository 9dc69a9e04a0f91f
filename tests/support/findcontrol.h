// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds a window's control by its design name; a missing control ends the test run at once,
// since every later step of the test would be about the wrong widget.

#include <QAnyStringView>
#include <QObject>
#include <QString>
#include <QtGlobal>

// Design names are plain ASCII, so the tests may give them as "Label4" or as a QString.
template <typename T> T* child(QObject* parent, QAnyStringView name)
{
    const QString objectName = name.toString();
    T* found = parent->findChild<T*>(objectName);
    if (!found)
        qFatal("no control named %s", qPrintable(objectName));
    return found;
}
