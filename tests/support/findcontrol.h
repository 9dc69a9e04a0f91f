#pragma once
// Finds a window's control by its design name; a missing control ends the test run at once,
// since every later step of the test would be about the wrong widget.

#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename T> T* child(QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}
