// SPDX-License-Identifier: GPL-3.0-or-later
// What the user types while the splash waits is not acted on until the program's message
// loop runs. Needs a real X server (run under Xvfb): the key press travels through the
// window system as a typed key does.

#include "gui/app/startup.h"
#include "support/fakeplatform.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

using namespace pq;

namespace {

// A key press (and its release) for the letter "a", sent to a window through the X server.
void typeLetterA(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    xcb_connection_t* connection = x11->connection();
    constexpr xcb_keycode_t KeyA = 38; // the letter a on the X server's standard keyboard
    for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t event{};
        event.response_type = type;
        event.detail = KeyA;
        event.time = XCB_CURRENT_TIME;
        event.root = 0;
        event.event = static_cast<xcb_window_t>(window->winId());
        event.child = XCB_NONE;
        event.same_screen = 1;
        xcb_send_event(connection, 0, event.event, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

} // namespace

class SplashInputTest : public QObject {
    Q_OBJECT

private slots:
    void typingDuringTheWaitWaitsForTheMessageLoop()
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs an X server");
        QLineEdit edit;
        edit.show();
        edit.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();

        // The splash wait: 400 ms on a tick count that the timer moves on.
        FakePlatform platform;
        platform.ticks = 1000;
        QTimer clock;
        QObject::connect(&clock, &QTimer::timeout, [&] { platform.ticks += 10; });
        clock.start(10);
        QTimer::singleShot(50, &edit, [&] { typeLetterA(&edit); });
        waitForTickDeadline(platform, 1400);
        QVERIFY(platform.ticks >= 1400);
        QCOMPARE(edit.text(), QString());

        // Once the loop runs, the key arrives.
        QTRY_COMPARE(edit.text(), QStringLiteral("a"));
    }
};

QTEST_MAIN(SplashInputTest)
#include "splashinput_test.moc"
