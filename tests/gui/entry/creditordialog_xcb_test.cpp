// SPDX-License-Identifier: GPL-3.0-or-later
// The creditor dialog as the program shows it: its own modal loop (exec()) on a real X
// server, typed into with the keyboard, leaving each field by Enter, the cap notice and the
// large-payment question shown modally on top.

#include "gui/entry/creditordialog.h"
#include "gui/entry/largepaymentdialog.h"
#include "support/fakeplatform.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

using namespace pq;

class CreditorInfoXcbTest : public QObject {
    Q_OBJECT

private slots:
    void aCreditorIsEnteredThroughTheModalLoop()
    {
        FakePlatform platform;
        platform.messageAnswers.push_back(MessageAnswer::Ok); // the cap notice
        TCreditorInfo dialog(platform);
        dialog.setFields(CreditorFields{});
        dialog.setWindowTitle(QStringLiteral("Add Creditor Information"));

        QString firstFocus;
        QStringList question; // the large-payment panels, as shown
        QTimer answerer;      // answers the question once it is up
        connect(&answerer, &QTimer::timeout, [&] {
            auto* asked = qobject_cast<TLargePayment*>(QApplication::activeModalWidget());
            if (!asked || !asked->isActiveWindow())
                return;
            for (const char* panel : {"Panel7", "Panel9", "Panel4", "Panel5"})
                question << asked->findChild<QLabel*>(QLatin1String(panel))->text();
            answerer.stop();
            QTest::mouseClick(asked->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        });

        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, 5000)) {
                dialog.reject();
                return;
            }
            firstFocus = QApplication::focusWidget()->objectName();
            for (const char* typed : {"Visa", "18.9", "400", "500"}) {
                QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5")); // the cap
            answerer.start(20);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OKBtn")), Qt::LeftButton);
        });

        QVERIFY(dialog.Execute());
        QCOMPARE(firstFocus, QStringLiteral("EditName"));
        QCOMPARE(question, QStringList({u"Visa"_s, u" 18.90%"_s, u"$400.00"_s, u"$500.00"_s}));
        const CreditorFields& fields = dialog.fields();
        QCOMPARE(fields.name, QStringLiteral("Visa"));
        QCOMPARE(static_cast<long double>(fields.apr), static_cast<long double>(Real6(18.9L)));
        QCOMPARE(static_cast<long double>(fields.balance), 400.0L);
        QCOMPARE(static_cast<long double>(fields.payment), 500.0L);
        QCOMPARE(static_cast<long double>(fields.cap), 10.0L); // raised when OK took the focus
        // The cap notice when the cap was left for OK, then the question's beep.
        QCOMPARE(platform.log.size(), 3);
        QCOMPARE(platform.log.at(0), QStringLiteral("beep"));
        QVERIFY(platform.log.at(1).startsWith(QStringLiteral("message: \nThis is used for credit")));
        QCOMPARE(platform.log.at(2), QStringLiteral("beep"));
        QVERIFY(platform.unexpected.isEmpty());
    }
};

QTEST_MAIN(CreditorInfoXcbTest)
#include "creditordialog_xcb_test.moc"
