// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt platform layer: its dialogs are answered here as a user would answer them.

#include "gui/platform/qtplatform.h"

#include "gui/platform/helpviewer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

using namespace pq;

// Declaring these enums as metatypes lets QTest::addColumn and QFETCH carry them in data rows;
// without it the data-driven message box test does not compile.
Q_DECLARE_METATYPE(pq::MessageKind)
Q_DECLARE_METATYPE(pq::MessageButtons)
Q_DECLARE_METATYPE(pq::MessageAnswer)

namespace {

// Runs `answer` on the next modal dialog as soon as it is shown.
template <typename Dialog> void whenShown(std::function<void(Dialog*)> answer)
{
    // The timer has no parent and is freed through deleteLater once a dialog answers, so it
    // outlives this function. whenShown returns at once, and the caller then makes the blocking
    // platform call, whose nested event loop is what fires this timer.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // qobject_cast yields null while no modal widget is up or while one of another type is, so
        // the timer simply polls again 5 ms later.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            // Stopping before answering keeps the answer from running twice if closing the dialog
            // spins the event loop. deleteLater defers freeing the timer, because this lambda is
            // still running from the timer's own signal.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

} // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT

private:
    QtPlatform platform;

private slots:
    // Each row pairs a filter written as alternating description|patterns with the Qt form. For
    // example, "Text|*.txt;*.asc|All files|*" gives "Text (*.txt *.TXT *.asc *.ASC);;All files
    // (*)": semicolons become spaces, each pattern gains an upper-case twin, "*" gains none, and
    // pairs are joined by ";;".
    void nameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("plan files") << QStringLiteral(" Payquell [*.PQL]|*.pql")
                                    << QStringLiteral(" Payquell [*.PQL] (*.pql *.PQL)");
        QTest::newRow("two filters, two patterns")
            << QStringLiteral("Text|*.txt;*.asc|All files|*")
            << QStringLiteral("Text (*.txt *.TXT *.asc *.ASC);;All files (*)");
    }
    void nameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(qtNameFilter(filter), qt);
    }

    void messageBoxes_data()
    {
        QTest::addColumn<MessageKind>("kind");
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<int>("icon");
        // These columns hold the OR of QMessageBox::StandardButton values as a plain int. The
        // constants below are ints so that OR-ing them stays an int.
        QTest::addColumn<int>("shown");   // QMessageBox::StandardButtons
        // The rows show Escape giving No when only Yes and No are offered, and Cancel when Cancel
        // is one of the buttons.
        QTest::addColumn<int>("clicked"); // 0: the Escape key
        QTest::addColumn<MessageAnswer>("answer");
        const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel,
                  ok = QMessageBox::Ok;
        QTest::newRow("error, OK") << MessageKind::Error << MessageButtons::Ok << int(QMessageBox::Critical)
                                   << ok << ok << MessageAnswer::Ok;
        QTest::newRow("confirmation, Yes")
            << MessageKind::Confirmation << MessageButtons::YesNo << int(QMessageBox::Question) << (yes | no)
            << yes << MessageAnswer::Yes;
        QTest::newRow("confirmation, Escape is No")
            << MessageKind::Confirmation << MessageButtons::YesNo << int(QMessageBox::Question) << (yes | no)
            << 0 << MessageAnswer::No;
        QTest::newRow("information, No")
            << MessageKind::Information << MessageButtons::YesNoCancel << int(QMessageBox::Information)
            << (yes | no | cancel) << no << MessageAnswer::No;
        QTest::newRow("information, Escape is Cancel")
            << MessageKind::Information << MessageButtons::YesNoCancel << int(QMessageBox::Information)
            << (yes | no | cancel) << 0 << MessageAnswer::Cancel;
        QTest::newRow("warning, Cancel")
            << MessageKind::Warning << MessageButtons::YesCancel << int(QMessageBox::Warning)
            << (yes | cancel) << cancel << MessageAnswer::Cancel;
    }
    void messageBoxes()
    {
        QFETCH(MessageKind, kind);
        QFETCH(MessageButtons, buttons);
        QFETCH(int, icon);
        QFETCH(int, shown);
        QFETCH(int, clicked);
        QFETCH(MessageAnswer, answer);
        // The text is shown as typed, never read as markup.
        const QString text = QStringLiteral("$<b>5</b> is a large amount.");
        // checked stays false if no QMessageBox ever appears or any property differs, so QVERIFY
        // fails in either case.
        bool checked = false;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            checked = box->text() == text && box->textFormat() == Qt::PlainText && int(box->icon()) == icon &&
                      int(box->standardButtons()) == shown;
            if (clicked == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(clicked))->click();
        });
        QCOMPARE(platform.messageBox(nullptr, text, kind, buttons), answer);
        QVERIFY(checked);
    }

    void inputBox()
    {
        QString caption, prompt, initial;
        whenShown<QInputDialog>([&](QInputDialog* dialog) {
            caption = dialog->windowTitle();
            prompt = dialog->labelText();
            // The fields are read before typing, so initial holds the preset "0.00" and not the
            // typed value.
            initial = dialog->textValue();
            auto* edit = dialog->findChild<QLineEdit*>();
            // Selecting everything first makes the typed text replace "0.00" instead of being
            // appended to it.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("250.5"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const auto typed =
            platform.inputBox(nullptr, QStringLiteral("New Pledge Money"),
                              QStringLiteral("Enter Pledge Money Amount"), QStringLiteral("0.00"));
        // The text comes back exactly as typed, so "250.5" is not reformatted to "250.50".
        QCOMPARE(typed, std::optional<QString>(QStringLiteral("250.5")));
        QCOMPARE(caption, QStringLiteral("New Pledge Money"));
        QCOMPARE(prompt, QStringLiteral("Enter Pledge Money Amount"));
        QCOMPARE(initial, QStringLiteral("0.00"));

        whenShown<QInputDialog>([](QInputDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QCOMPARE(platform.inputBox(nullptr, QStringLiteral("c"), QStringLiteral("p"), QString()),
                 std::nullopt);
    }

    void openDialog()
    {
        QTemporaryDir dir;
        QFile plan(dir.filePath(QStringLiteral("home.pql")));
        // An empty file is enough. With mustExist set, the dialog needs a real file to accept.
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.close();
        // No filter is set on this request, yet the dialog lists the plan-file filter.
        FileDialogRequest request;
        request.title = QStringLiteral("Open File");
        request.mustExist = true;
        request.initialPath = dir.path();
        QString title;
        QStringList filters;
        QFileDialog::FileMode mode{};
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            dialog->selectFile(QStringLiteral("home.pql"));
            // Invoking accept by name runs the dialog's own accept logic, which decides whether
            // the selection is taken.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QCOMPARE(platform.openFileName(nullptr, request),
                 std::optional<QString>(dir.filePath(QStringLiteral("home.pql"))));
        QCOMPARE(title, QStringLiteral("Open File"));
        // The leading space from the first nameFilters row is gone here.
        QCOMPARE(filters, QStringList{QStringLiteral("Payquell [*.PQL] (*.pql *.PQL)")}); // Qt trims it
        // mustExist shows up as ExistingFile mode.
        QCOMPARE(mode, QFileDialog::ExistingFile);

        // A rejected dialog yields nullopt rather than an empty path.
        whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        QCOMPARE(platform.openFileName(nullptr, request), std::nullopt);
    }

    // Plan files named on other systems end in ".PQL", ours may end in ".pql": the dialog
    // lists both, and nothing else.
    void openDialogListsPlanFilesOfEitherCase()
    {
        QTemporaryDir dir;
        // The hidden temporary file of a save that was cut off is not listed either.
        for (const char* name : {"HOME.PQL", "home.pql", "notes.txt", ".HOME.PQL.a1B2c3.saving"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FileDialogRequest request;
        request.title = QStringLiteral("Open File");
        request.mustExist = true;
        request.initialPath = dir.path();
        QStringList listed;
        bool readInTime = false;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            // If no child named "listView" is found, listed stays empty and readInTime stays
            // false. The test then fails on both checks instead of crashing.
            if (auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"))) {
                auto rows = [view] { return view->model()->rowCount(view->rootIndex()); };
                // The folder is read in the background.
                readInTime = QTest::qWaitFor([&] { return rows() >= 2; }, 5000);
                // The extra 100 ms gives rows that should not be there, such as notes.txt, time to
                // arrive before they are counted.
                QTest::qWait(100);
                for (int row = 0; row < rows(); ++row)
                    listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
            dialog->reject();
        });
        QCOMPARE(platform.openFileName(nullptr, request), std::nullopt);
        QVERIFY2(readInTime, "the open dialog did not list the folder within 5 seconds");
        // Sorting removes any dependence on the model's order. Case-sensitive ordering puts
        // "HOME.PQL" before "home.pql".
        listed.sort();
        QCOMPARE(listed, (QStringList{u"HOME.PQL"_s, u"home.pql"_s}));
    }

    void saveDialogAddsTheDefaultExtension()
    {
        QTemporaryDir dir;
        FileDialogRequest request;
        request.title = QStringLiteral("Save File As");
        // The extension is appended in the case given, so the typed "budget" becomes "budget.PQL".
        request.defaultExtension = QStringLiteral("PQL");
        request.confirmOverwrite = true;
        request.initialPath = dir.path();
        bool asksBeforeOverwriting = false;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            // confirmOverwrite shows up as the DontConfirmOverwrite option being absent.
            asksBeforeOverwriting = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->selectFile(QStringLiteral("budget"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QCOMPARE(platform.saveFileName(nullptr, request),
                 std::optional<QString>(dir.filePath(QStringLiteral("budget.PQL"))));
        QVERIFY(asksBeforeOverwriting);
    }

    void clockAndTicks()
    {
        const QDate date = QDate::currentDate();
        const CalendarDate today = platform.today();
        QCOMPARE(QDate(today.year, today.month, today.day), date);
        // Milliseconds: a pause of 50 ms advances the count by about that much.
        const std::uint32_t before = platform.tickCount();
        QTest::qWait(50);
        // Unsigned subtraction still gives the elapsed count when the 32-bit counter wraps. For
        // example, before 0xFFFFFFF0 and after 0x20 gives 0x30, which is 48.
        const std::uint32_t advanced = platform.tickCount() - before;
        // The upper bound catches a count kept in finer units: microseconds would make 50 ms read
        // as 50000.
        QVERIFY2(advanced >= 50 && advanced < 10000, qPrintable(QString::number(advanced)));
    }

    void helpOpensAtTheTopic()
    {
        platform.showHelp(QStringLiteral("PaymentCap"));
        // helpViewer() returns the viewer that showHelp opened, and it is checked before being
        // dereferenced below.
        QVERIFY(helpViewer());
        QCOMPARE(helpViewer()->currentPage(), helpTopicUrl(QStringLiteral("PaymentCap")));
        // The integer overload with 1 leads to the contents page, not a named topic.
        platform.showHelp(1);
        QCOMPARE(helpViewer()->currentPage(), helpContentsUrl());
        // Closing the viewer keeps its window from staying open after this test.
        helpViewer()->close();
    }
};

// QTEST_MAIN creates the QApplication that the dialogs, timers and activeModalWidget all need. The
// .moc include supplies the meta-object code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(QtPlatformTest)
#include "qtplatform_test.moc"
