// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import Creditors from CSV...: the preview of a sheet's rows (each bad row marked with
// its reason, what does not fit named), driven by the keyboard, and the good rows joining the
// plan as one change.

#include "core/plan/planfile.h"
#include "gui/app/mainwindow.h"
#include "gui/entry/importdialog.h"
#include "gui/entry/importpreview.h"
#include "support/fakeplatform.h"
#include "support/findcontrol.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace pq;

namespace {

// A sheet as a bank writes it: semicolons, a byte-order mark, the columns in its own order,
// dollar and percent signs, and two rows the creditor dialog would refuse.
const QByteArray BankSheet = "\xEF\xBB\xBF"
                             "Balance;Interest Rate;Creditor;Monthly Payment;Type;Minimum Payment\r\n"
                             "$1,250.50;18.9%;Visa;$35.00;Credit Card;$25\r\n"
                             "800;21.45;Store;10;card;15\r\n"
                             "\"$9,000\";6%;Car;300;Loan;\r\n"
                             "500;12;;20;loan;\r\n";

} // namespace

class MainFormImportTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TMainForm> form;
    TImportCreditors* dialog = nullptr;
    // What the test does with the shown dialog; returns its result.
    std::function<int(TImportCreditors&)> onShown;
    int showings = 0;

    QString writeSheet(const QString& name, const QByteArray& bytes)
    {
        const QString file = dir->filePath(name);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }
    void import(const QString& file)
    {
        platform->fileAnswers.push_back(file);
        form->menuImportCsvClick();
    }
    int count() { return form->plan().CreditorCount; }
    QStringList names()
    {
        QStringList list;
        for (int row = 0; row < count(); ++row)
            list << form->cellText(1, row).trimmed();
        return list;
    }
    QString modifiedMark() { return child<QLabel>(form.get(), "StatusBarModified")->text(); }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        platform = std::make_unique<FakePlatform>();
        form = std::make_unique<TMainForm>(*platform);
        dialog = new TImportCreditors(*platform, form.get());
        // The dialog runs its own modal loop, as in the program; the test's steps run inside
        // it once the dialog is the active window, and close it if they did not.
        dialog->setModalRunner([this](QDialog& shown) {
            ++showings;
            QTimer::singleShot(0, &shown, [this, &shown] {
                // Active, and the keyboard inside it (the first showing takes a moment longer).
                if (!QTest::qWaitForWindowActive(&shown) ||
                    !QTest::qWaitFor([&shown] { return shown.isAncestorOf(QApplication::focusWidget()); }))
                    qWarning("the import dialog does not have the keyboard");
                const int result = onShown ? onShown(*dialog) : int(QDialog::Rejected);
                if (shown.isVisible())
                    shown.done(result);
            });
            return shown.exec();
        });
        form->setImportCreditors(dialog);
        onShown = nullptr;
        showings = 0;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup()
    {
        QVERIFY(platform->unexpected.isEmpty());
        QVERIFY(platform->fileAnswers.empty());
        form.reset();
        platform.reset();
        dir.reset();
    }

    // The preview marks each row; Enter imports the good ones, by the keyboard alone.
    void previewMarksEachRowAndImportAddsTheGoodOnes()
    {
        const QString sheet = writeSheet(QStringLiteral("bank.csv"), BankSheet);
        // What the shown dialog held, read while it was open.
        QList<ImportPreviewModel::Verdict> verdicts;
        QStringList cells, accessible;
        QString summary, gridName;
        bool gridHasFocus = false, importEnabled = false, sameModel = false;
        int rowAfterDown = -1;
        onShown = [&](TImportCreditors& shown) {
            const ImportPreviewModel& model = shown.model();
            auto* grid = child<QTableView>(&shown, "GridRows");
            sameModel = grid->model() == &model;
            for (int row = 0; row < model.rowCount(); ++row) {
                verdicts << model.verdictOf(row);
                for (int column = 0; column < model.columnCount(); ++column)
                    cells << model.data(model.index(row, column)).toString();
                accessible << model
                                  .data(model.index(row, ImportPreviewModel::NameColumn),
                                        Qt::AccessibleTextRole)
                                  .toString();
            }
            summary = child<QLabel>(&shown, "LabelSummary")->text();
            gridName = grid->accessibleName();
            gridHasFocus = grid->hasFocus();
            importEnabled = child<QPushButton>(&shown, "ImportBtn")->isEnabled();
            // Down through the rows, then Enter presses Import, the default button.
            QTest::keyClick(grid, Qt::Key_Down);
            rowAfterDown = grid->currentIndex().row();
            QTest::keyClick(grid, Qt::Key_Return);
            return shown.result();
        };
        import(sheet);
        QCOMPARE(showings, 1);
        QVERIFY(sameModel);
        using Verdict = ImportPreviewModel::Verdict;
        QCOMPARE(verdicts,
                 (QList<Verdict>{Verdict::Joins, Verdict::Refused, Verdict::Joins, Verdict::Refused}));
        const int columns = ImportPreviewModel::ColumnCount;
        QCOMPARE(cells.mid(0, columns),
                 (QStringList{QStringLiteral("2"), QStringLiteral("Visa"), QStringLiteral("Credit Card"),
                              QStringLiteral("18.9%"), QStringLiteral("$1,250.50"), QStringLiteral("$35.00"),
                              QStringLiteral("$25"), QStringLiteral("Yes, a credit card")}));
        QCOMPARE(cells.at(columns + ImportPreviewModel::VerdictColumn),
                 QStringLiteral(
                     "Refused: $10.00 is too low and will never pay off this debt: the payment must be at "
                     "least $15.00."));
        QCOMPARE(cells.at(3 * columns + ImportPreviewModel::LineColumn), QStringLiteral("5"));
        QCOMPARE(cells.at(3 * columns + ImportPreviewModel::VerdictColumn),
                 QStringLiteral("Refused: The Creditor Name can not be blank."));
        QCOMPARE(accessible.at(3), QStringLiteral("Name: empty")); // a screen reader hears the column
        QCOMPARE(summary, QStringLiteral(
                              "2 creditors of bank.csv join the plan.\n2 rows are refused (marked red, their "
                              "reasons in the last column)."));
        QCOMPARE(gridName, QStringLiteral("Rows of the sheet"));
        QVERIFY(gridHasFocus);
        QVERIFY(importEnabled);
        QCOMPARE(rowAfterDown, 1);

        QCOMPARE(names(), (QStringList{QStringLiteral("Visa"), QStringLiteral("Car")}));
        QCOMPARE(form->plan().Balance[1].value(), Real6(1250.5L).value());
        QCOMPARE(form->plan().CreditorKind[2], kind::LoanMortgage);
        QCOMPARE(form->plan().PaymentCap[2].value(), 300.0L);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        QCOMPARE(child<QLabel>(form.get(), "TotalBarCreditors")->text(), QStringLiteral("2"));
        QCOMPARE(child<QLabel>(form.get(), "TotalBarBalance")->text(), QStringLiteral("$10,250.50 "));
        const FakePlatform::FileDialog& asked = platform->fileDialogs.at(0);
        QCOMPARE(asked.request.title, QStringLiteral("Import Creditors from CSV"));
        QVERIFY(asked.request.mustExist);

        // The import is one step of the history: Undo takes every joined creditor back at once,
        // with the mark of the new plan, and Redo brings them again.
        auto* undo = child<QAction>(form.get(), "menuUndo");
        QCOMPARE(undo->text(), QStringLiteral("&Undo Import Creditors"));
        undo->trigger();
        QCOMPARE(count(), 0);
        QVERIFY(!form->document().Modified());
        child<QAction>(form.get(), "menuRedo")->trigger();
        QCOMPARE(names(), (QStringList{QStringLiteral("Visa"), QStringLiteral("Car")}));
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
    }

    // Cancel (Esc) changes nothing; a plan that has room for one names what does not fit.
    void cancelChangesNothingAndWhatDoesNotFitIsNamed()
    {
        const QString sheet = writeSheet(QStringLiteral("bank.csv"), BankSheet);
        onShown = [](TImportCreditors& shown) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            return shown.result();
        };
        import(sheet);
        QCOMPARE(count(), 0);
        QVERIFY(!form->document().Modified());

        // Twenty-nine creditors: room for one more.
        QByteArray many = "Name,APR,Balance,Payment\n";
        for (int i = 1; i <= 29; ++i)
            many += "Loan " + QByteArray::number(i) + ",5,1000,50\n";
        onShown = [](TImportCreditors& shown) {
            QTest::mouseClick(child<QPushButton>(&shown, "ImportBtn"), Qt::LeftButton);
            return shown.result();
        };
        import(writeSheet(QStringLiteral("many.csv"), many));
        QCOMPARE(count(), 29);
        QString summary;
        onShown = [&summary](TImportCreditors& shown) {
            summary = child<QLabel>(&shown, "LabelSummary")->text();
            QTest::mouseClick(child<QPushButton>(&shown, "ImportBtn"), Qt::LeftButton);
            return shown.result();
        };
        import(sheet);
        QCOMPARE(summary, QStringLiteral(
                              "1 creditor of bank.csv joins the plan.\n2 rows are refused (marked red, their "
                              "reasons in the last column).\nThe plan holds 30 creditors at most, so these "
                              "do not fit (marked yellow): Car."));
        QCOMPARE(count(), 30);
        QCOMPARE(form->cellText(1, 29).trimmed(), QStringLiteral("Visa"));
    }

    // A file that is no sheet of debts is refused before any preview, and nothing changes.
    void aSheetThatIsNoListOfDebtsIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        QTest::newRow("not UTF-8") << QByteArray("Name,APR,Balance,Payment\nCaf\xE9,1,1,1\n")
                                   << QStringLiteral(
                                          "line 2: the text is not UTF-8 (save the sheet as \"CSV UTF-8\").");
        QTest::newRow("NUL") << QByteArray("Name,APR,Balance,Payment\nA\0B,1,1,1\n", 35)
                             << QStringLiteral("line 2: the file holds a NUL byte, so it is no text sheet.");
        QTest::newRow("no header") << QByteArray("Visa,18,1000,50\n")
                                   << QStringLiteral(
                                          "line 1: the header row names no Name column (taken: name, "
                                          "creditor, creditorname, in any letter case).");
        QTest::newRow("header only") << QByteArray("Name,APR,Balance,Payment\n")
                                     << QStringLiteral("The sheet lists no debts below its header row.");
        QTest::newRow("100 MB line") << QByteArray("Name,APR,Balance,Payment\nA,1,1,") +
                                            QByteArray(100 << 20, '5')
                                     << QStringLiteral(
                                            "the file is larger than 1024 kB; no list of a household's "
                                            "debts is nearly that large.");
    }
    void aSheetThatIsNoListOfDebtsIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        import(writeSheet(QStringLiteral("bad.csv"), bytes));
        QCOMPARE(showings, 0);
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(platform->messages.at(0).text, QStringLiteral("bad.csv cannot be imported.\n") + why);
        QCOMPARE(platform->messages.at(0).kind, MessageKind::Error);
        QCOMPARE(count(), 0);
        QVERIFY(!form->document().Modified());
    }

    // The menu item, between Save As and Delete, with its own Alt letter.
    void theFileMenuHasTheImportItem()
    {
        QAction* item = child<QAction>(form.get(), "menuImportCsv");
        QCOMPARE(item->text(), QStringLiteral("&Import Creditors from CSV..."));
        platform->fileAnswers.push_back(std::nullopt);
        item->trigger();
        QCOMPARE(platform->fileDialogs.size(), std::size_t(1));
        QCOMPARE(showings, 0);
    }
};

QTEST_MAIN(MainFormImportTest)
#include "mainwindow_import_test.moc"
