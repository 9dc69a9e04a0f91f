// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's File menu and save question, driven through the window's handlers and
// controls with the scripted platform answering every dialog. Plans with creditors come from
// fixture files built here with the plan record functions.

#include "core/document/planjson.h"
#include "core/plan/planfile.h"
#include "gui/analysis/debtanalysiswindow.h"
#include "gui/app/mainwindow.h"
#include "gui/entry/creditordialog.h"
#include "gui/reduction/debtreductionwindow.h"
#include "support/fakeplatform.h"
#include "support/filesizelimit.h"
#include "support/findcontrol.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace pq;

namespace {

// The question asked before a plan without a file is let go; a plan that has a file is asked "Save
// changes to <name>?" instead, as the titled-plan cases below expect.
const QString ChangesMade = QStringLiteral("Changes have been made.  Do you wish to save these changes?");
// Save refuses an empty list with these words and Save As with the next ones, so
// savingAnEmptyListIsRefused can tell which command ran.
const QString NothingToSave = QStringLiteral("There are no records to save at this time.");
const QString NothingToSaveAs = QStringLiteral("There are no records to save.");
// A filter is " description|pattern", and pairs are joined by '|'. Save As lists the plan's own
// kind first, so a .PQL plan is offered PlanFilter|OwnFilter and a .payquell plan
// OwnFilter|PlanFilter. Delete offers PlanFilter alone.
const QString PlanFilter = QStringLiteral(" Payquell [*.PQL]|*.pql");
const QString OwnFilter = QStringLiteral(" Payquell plan [*.payquell]|*.payquell");
// Open lists both kinds of plan file together, then each kind.
const QString OpenFilter = QStringLiteral(" Payquell plans [*.PQL;*.payquell]|*.pql;*.payquell|") +
                           PlanFilter + QLatin1Char('|') + OwnFilter;

// One creditor as a fixture gives it to fixtureRecord. Only a pointer to the name is held, so the
// text it points at must stay valid until fixtureRecord has stored it into the plan values.
struct Creditor {
    const char* name;
    // The aggregate order is name, APR, balance, payment, cap, kind. In Three, Visa reads as APR
    // 18.9, balance 1234.5, payment 40 and cap 15.
    long double apr, balance, payment, cap;
    std::uint8_t kind;
};

const Creditor Three[] = {
    {"Visa", 18.9L, 1234.5L, 40, 15, kind::CreditCard},
    {"Car loan", 7.5L, 9000, 300, 300, kind::LoanMortgage},
    {"Store card", 21, 500, 25, 10, kind::CreditCard},
};

// ClearPlan is given this clock, so a fixture's bytes do not depend on the day the suite runs.
// Comparisons of saved files against fresh fixtureRecord bytes rely on that.
class FixedClock : public Clock {
public:
    CalendarDate today() const override { return {2019, 5, 1}; }
};

// A plan record as another copy of the program, in another year, would have written it.
PlanRecord fixtureRecord(const Creditor* creditors, int count, std::int16_t month = 7,
                         std::uint8_t strategy = strategy::QuickElimination, long double pledge = 125.5L,
                         std::uint8_t plan = repayment::Deferred)
{
    PlanValues values;
    // The plan is cleared first; then every kind is set to Unused, so slots past `count` read as
    // empty.
    ClearPlan(values, FixedClock());
    values.CreditorKind.fill(kind::Unused);
    // The default month 7 is July. changeMonth moves it to August, which is why several cases
    // expect the first byte of a saved file to go from 7 to 8.
    values.StartMonth = month;
    values.Strategy = strategy;
    values.PledgeMoney = pledge;
    values.RepaymentPlan = plan;
    // The count is narrowed to 16 bits; callers pass from 0 up to MaxCreditors.
    values.CreditorCount = static_cast<std::int16_t>(count);
    for (int i = 0; i < count; ++i) {
        const Creditor& c = creditors[i];
        // Creditor slots are one-based, so the first fixture creditor lands in slot 1 and slot 0
        // is left as ClearPlan set it.
        const int slot = i + 1;
        values.CreditorName[slot] = c.name;
        values.Apr[slot] = c.apr;
        values.Balance[slot] = c.balance;
        values.Payment[slot] = c.payment;
        values.PaymentCap[slot] = c.cap;
        // The payoff ratio is not part of Creditor; it is derived from the payment and the
        // balance, as the program itself would.
        values.PayoffRatio[slot] = PayoffRatioOf(c.payment, c.balance);
        values.CreditorKind[slot] = c.kind;
    }
    PlanRecord record;
    // The values become the raw record that WritePlanFile writes and that the byte comparisons
    // below take apart.
    StorePlanRecord(values, record);
    return record;
}

// Thirty creditors, and a file written by someone else: the reserved block filled, and bytes
// after the texts' ends that mean nothing but must come back as they were.
PlanRecord foreignRecordOfThirty()
{
    std::vector<Creditor> creditors;
    // The names outlive this call, so the pointers in `creditors` stay valid while fixtureRecord
    // reads them. The list is cleared first, so each call leaves exactly MaxCreditors names in it.
    static QList<QByteArray> names;
    names.clear();
    for (int i = 1; i <= MaxCreditors; ++i)
        names << QByteArray("Creditor ") + QByteArray::number(i);
    // Creditor i gets APR 10 + 0.25i, balance 1000 + 101.01i and payment 25 + i. Every third one
    // (i = 0, 3, 6, …) is a loan whose cap equals its payment; the rest are cards capped at 15.
    // For example, i = 3 gives APR 10.75, balance 1303.03, payment 28 and cap 28.
    for (int i = 0; i < MaxCreditors; ++i)
        creditors.push_back({names[i].constData(), 10.0L + i * 0.25L, 1000.0L + i * 101.01L, 25.0L + i,
                             i % 3 == 0 ? 25.0L + i : 15.0L,
                             i % 3 == 0 ? kind::LoanMortgage : kind::CreditCard});
    // These differ from every default: start month 11, the custom arrangement and a pledge of 300.
    // A reader or writer that dropped any of them would change the bytes.
    PlanRecord record = fixtureRecord(creditors.data(), MaxCreditors, 11, strategy::CustomArrangement, 300);
    // Each byte from the reserved block to the record's end gets the low 8 bits of at*7+3. This
    // yields a non-zero pattern, so a save that cleared or rebuilt the block would not match.
    for (std::size_t at = offset::ReservedTexts; at < PlanRecordSize; ++at)
        record.Bytes[at] = static_cast<std::uint8_t>(at * 7 + 3);
    // Valid lengths for the reserved texts, stale characters after the names.
    for (std::size_t t = 0; t < 6; ++t)
        record.Bytes[offset::ReservedTexts + t * 61] = static_cast<std::uint8_t>(10 * t);
    // The seventh and eighth reserved texts get lengths 2 and 5 over the pattern bytes.
    record.Bytes[offset::ReservedText7] = 2;
    record.Bytes[offset::ReservedText8] = 5;
    // Each name is a 13-byte cell: a length byte, then 12 characters. Cells after the name's
    // length are filled with 'x'. "Creditor 1" (10 characters) leaves cells 11 and 12 as 'x', and
    // "Creditor 10" (11 characters) leaves only cell 12.
    for (int slot = 1; slot <= MaxCreditors; ++slot) {
        const std::size_t name = offset::CreditorName + static_cast<std::size_t>(slot - 1) * 13;
        for (std::size_t cell = 1 + record.Bytes[name]; cell <= 12; ++cell)
            record.Bytes[name + cell] = 'x';
    }
    return record;
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal only to
// empty content.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Gives a record's raw bytes in the same form as bytesOf(path), so file contents can be compared
// with a fixture, or a fixture cut and patched into malformed data.
QByteArray bytesOf(const PlanRecord& record)
{
    return QByteArray(reinterpret_cast<const char*>(record.Bytes.data()),
                      static_cast<qsizetype>(record.Bytes.size()));
}

// Truncates and writes the whole array. A failed open or a short write ends the whole run through
// qFatal, rather than failing one case.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The three File commands that let the current plan go. They serve as a data column, which
// Q_DECLARE_METATYPE below makes storable in QTest rows.
enum class Command { New, Open, Exit };

} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(pq::MessageAnswer)

class MainFormFileTest : public QObject {
    Q_OBJECT

private:
    // Made fresh for each case in init and reset in cleanup in the order form, platform, dir. The
    // window is built on *platform, so it is destroyed before the platform it refers to.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<TMainForm> form;

    // Adds a creditor through the real creditor dialog, typed in as a user would.
    void addCreditor(const QString& name, const QString& apr, const QString& balance, const QString& payment)
    {
        // An existing dialog named CreditorInfo is reused. Otherwise one is created, parented to
        // the window and installed, so later calls find it again by name.
        auto* info = form->findChild<TCreditorInfo*>(QStringLiteral("CreditorInfo"));
        if (!info) {
            info = new TCreditorInfo(*platform, form.get());
            info->setObjectName(QStringLiteral("CreditorInfo"));
            form->setCreditorInfo(info);
        }
        // The runner stands in for running the dialog modally. It types each field as keystrokes,
        // clicks OK, and rejects the dialog if OK left it open (refused input), so the runner
        // always returns the dialog's result.
        info->setModalRunner([&](QDialog& shown) {
            shown.show();
            const std::pair<const char*, QString> fields[] = {
                {"EditName", name}, {"EditApr", apr}, {"EditBal", balance}, {"EditPmt", payment}};
            for (const auto& [field, value] : fields) {
                QLineEdit* edit = child<QLineEdit>(&shown, field);
                edit->clear();
                QTest::keyClicks(edit, value);
            }
            QTest::mouseClick(child<QPushButton>(&shown, "OKBtn"), Qt::LeftButton);
            if (shown.isVisible())
                shown.reject();
            return shown.result();
        });
        // Adding must grow the list by exactly one; a creditor the dialog refused fails here
        // instead of later.
        const int before = count();
        form->btnAddClick();
        QCOMPARE(count(), before + 1);
    }

    QString path(const QString& name) const { return dir->filePath(name); }
    QLabel* label(const char* name) { return child<QLabel>(form.get(), name); }
    QComboBox* combo(const char* name) { return child<QComboBox>(form.get(), name); }
    QAction* action(const char* name) { return child<QAction>(form.get(), name); }
    QString fileNameShown() { return label("StatusBarFileName")->text(); }
    QString modifiedMark() { return label("StatusBarModified")->text(); }
    // The document keeps its path as std::string; it is converted here so it can be compared with
    // the QString paths the helpers build.
    QString planPath() { return QString::fromStdString(form->document().PlanFilePath()); }
    int count() { return form->plan().CreditorCount; }
    // Reads column 1, the name column, for each row below the creditor count;
    // openShowsThePlanAsStored uses this to check that the order is as stored.
    QStringList names()
    {
        QStringList list;
        for (int row = 0; row < count(); ++row)
            list << form->cellText(1, row);
        return list;
    }

    // Writes through WritePlanFile, the same writer the program uses, and returns the full path
    // for the scripted dialogs.
    QString writeFixture(const QString& name, const PlanRecord& record)
    {
        const QString file = path(name);
        WritePlanFile(file.toStdString(), record);
        return file;
    }
    QString writeThree(const QString& name = QStringLiteral("three.PQL"))
    {
        return writeFixture(name, fixtureRecord(Three, 3));
    }

    // Open through the menu command with the dialog answering `file`; no save question.
    void open(const QString& file)
    {
        // The scripted name answers the Open dialog. If the window first asks about saving a
        // changed plan with creditors, the caller must also push a message answer, or cleanup
        // reports the unasked or missing answer.
        platform->fileAnswers.push_back(file);
        form->menuOpenClick();
    }
    // three.PQL, in the given folder of the test's folder, opened and changed, the window
    // shown, nothing recorded yet; its path.
    QString openChangedThree(const QString& folder = QString())
    {
        // A folder is made on request so yesThenAFailedSaveStops and
        // aFailedSaveKeepsTheOldFileAndTheMark can later take it away or lock it.
        if (!folder.isEmpty() && !QDir(dir->path()).mkpath(folder))
            qFatal("cannot make %s", qPrintable(folder));
        const QString file = writeThree(folder.isEmpty() ? QStringLiteral("three.PQL")
                                                         : folder + QStringLiteral("/three.PQL"));
        open(file);
        changeMonth(); // July -> August
        form->show();
        // The records are cleared, so a case's assertions on log, messages and dialogs see only
        // what follows this setup.
        platform->clearRecords();
        return file;
    }
    // A one-creditor plan (Car loan only), so a command that opened it shows a list
    // distinguishable from Three.
    QString writeOther() { return writeFixture(QStringLiteral("other.PQL"), fixtureRecord(Three + 1, 1)); }
    // Runs a command that lets the plan go. Open's dialog takes the next scripted file name.
    void leavePlan(Command command)
    {
        switch (command) {
        case Command::New: form->menuNewClick(); break;
        case Command::Open: form->menuOpenClick(); break;
        case Command::Exit: form->menuExitClick(); break;
        }
    }
    // A change the user makes without the list: another start month.
    void changeMonth()
    {
        QComboBox* month = combo("cboxStartMonth");
        // The index wraps modulo 12, so July (6) becomes August (7) and December (11) becomes
        // January (0). The change handler is then called explicitly, as the combo's change would.
        month->setCurrentIndex((month->currentIndex() + 1) % 12);
        form->cboxStartMonthChange();
    }
    // A picture of what the window shows of the plan.
    QStringList screen()
    {
        // Each non-empty cell is recorded as "column,row=text", followed by the totals, status
        // labels, the four combos, the pledge button, the path and Modified as 0 or 1. Two equal
        // snapshots mean a command left everything visible as it was.
        QStringList shown;
        for (int row = 0; row < TMainForm::GridRows; ++row)
            for (int column = 0; column < TMainForm::GridColumns; ++column)
                if (!form->cellText(column, row).isEmpty())
                    shown << QStringLiteral("%1,%2=%3").arg(column).arg(row).arg(form->cellText(column, row));
        for (const char* name : {"TotalBarCreditors", "TotalBarBalance", "TotalBarPayment",
                                 "StatusBarFileName", "StatusBarModified"})
            shown << label(name)->text();
        for (const char* name : {"cboxStartMonth", "cboxStartYear", "cboxStrategy", "cboxPlan"})
            shown << combo(name)->currentText();
        shown << child<QPushButton>(form.get(), "btnPledgeMoney")->text();
        shown << planPath() << QString::number(form->document().Modified());
        return shown;
    }
    QStringList messageTexts()
    {
        QStringList texts;
        for (const auto& m : platform->messages)
            texts << m.text;
        return texts;
    }

private slots:
    void init()
    {
        // Each case gets its own temporary folder, fake platform and window, so scripted answers
        // and files never carry over.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        platform = std::make_unique<FakePlatform>();
        // The platform's date is 14 March 2026, so a new window's plan starts in March 2026. This
        // is why stateTable expects byte 0 to be 4 (April) after one month change.
        platform->date = {2026, 3, 14};
        form = std::make_unique<TMainForm>(*platform);
    }
    void cleanup()
    {
        // Every platform call must have been expected, and every scripted answer used. A case that
        // scripts a question the window never asks fails here rather than passing silently.
        QVERIFY2(platform->unexpected.isEmpty(), qPrintable(platform->unexpected.join(u", "_s)));
        QVERIFY2(platform->messageAnswers.empty(), "a scripted answer was not asked for");
        QVERIFY2(platform->fileAnswers.empty(), "a scripted file name was not asked for");
        form.reset();
        platform.reset();
        dir.reset();
    }

    // --- A plan named outside the File menu (command line, a later start) ---------------

    // A name that is not UTF-8 names its own file, not the one whose name it decodes to:
    // opened by its bytes, and saved back under them.
    void aNameThatIsNotUtf8NamesItsOwnFile()
    {
        // The folder's name is encoded to bytes; the three names are then raw byte strings, so no
        // decoding of the file names happens in the test itself.
        const std::string folder = QFile::encodeName(dir->path()).toStdString();
        const std::string latin = folder + "/bad\xFF.PQL";
        const std::string twin = folder + "/bad\xEF\xBF\xBD.PQL";
        const std::string lone = folder + "/caf\xE9.PQL";
        // The temporary folder cannot remove names that are not UTF-8 itself.
        const auto removeFiles = qScopeGuard([&] {
            for (const std::string* name : {&latin, &twin, &lone})
                std::remove(name->c_str());
        });
        WritePlanFile(latin, fixtureRecord(Three, 3));
        // The twin holds a one-creditor plan. If the save landed in it instead of `latin`, the
        // twin's bytes would no longer match that plan.
        WritePlanFile(twin, fixtureRecord(Three + 1, 1));
        form->show();
        // openPlanFile takes the raw byte path; the document must then report exactly those bytes
        // as its path.
        QVERIFY(form->openPlanFile(latin));
        QCOMPARE(count(), 3);
        QCOMPARE(form->document().PlanFilePath(), latin);
        // Triggering the action saves the unchanged plan back to the path it was opened from.
        action("menuSave")->trigger();
        PlanRecord record;
        ReadPlanFile(twin, record);
        QVERIFY(record.Bytes == fixtureRecord(Three + 1, 1).Bytes);
        ReadPlanFile(latin, record);
        PlanValues saved;
        // The file named `latin` must still hold the three-creditor plan after the save.
        LoadPlanRecord(record, saved);
        QCOMPARE(saved.CreditorCount, std::int16_t(3));

        // A Latin-1 name with no such twin opens as well.
        WritePlanFile(lone, fixtureRecord(Three + 1, 1));
        QVERIFY(form->openPlanFile(lone));
        QCOMPARE(count(), 1);
        // Neither open nor the save may have shown any message.
        QVERIFY(platform->messages.empty());
    }

    // The file's name reaches the status bar, the save question and both analysis windows'
    // captions decoded one way: a UTF-8 name as written, a byte that is no UTF-8 as the
    // replacement character.
    void theWindowsShowTheFileNameAsTheStatusBarDoes_data()
    {
        // Each row pairs the raw bytes of a file name with the text the window is expected to show
        // for it.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("H\xC3\xA4user.PQL") << u"H\u00E4user.PQL"_s;
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9.PQL") << u"caf\uFFFD.PQL"_s;
    }
    void theWindowsShowTheFileNameAsTheStatusBarDoes()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        const std::string file = QFile::encodeName(dir->path()).toStdString() + "/" + name.toStdString();
        WritePlanFile(file, fixtureRecord(Three, 3));
        const bool opened = form->openPlanFile(file);
        ::unlink(file.c_str()); // the temporary folder cannot remove a name that is not UTF-8
        QVERIFY(opened);
        QCOMPARE(fileNameShown(), shown);
        // The title the window gives other windows must match the status bar's text.
        QCOMPARE(form->planFileTitle(), shown);

        // Each window shows itself, and its caption is taken once it carries the name.
        QStringList captions;
        // Each analysis window is shown and then given up to 10 seconds to put the name in
        // parentheses into its caption. It is then rejected, so clicking its button returns at
        // once.
        const ModalRunner caption = [&captions](QDialog& window) {
            window.show();
            if (!QTest::qWaitFor([&window] { return window.windowTitle().contains(u'('); }, 10000))
                qWarning("the window did not take the file name into its caption");
            captions << window.windowTitle();
            return int(QDialog::Rejected);
        };
        // The reduction window is installed on the window; MultipleBtn shows it, which is why its
        // caption comes first in the expected list.
        auto* reduction = new TNadirIt(*platform, form.get());
        reduction->setModalRunner(caption);
        form->setDebtReduction(reduction);
        auto* analysis = new TWhatif(*platform, form.get());
        analysis->setModalRunner(caption);
        form->setDebtAnalysis(analysis);
        form->show();
        QTest::mouseClick(child<QPushButton>(form.get(), "MultipleBtn"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form.get(), "IndividualBtn"), Qt::LeftButton);
        QCOMPARE(captions,
                 QStringList({u"Debt Reduction ("_s + shown + u')', u"Debt Analysis ("_s + shown + u')'}));

        // A month change makes the plan modified, so New asks the save question. Cancel keeps the
        // plan, while the question's text carries the same decoded name.
        changeMonth();
        platform->messageAnswers.push_back(MessageAnswer::Cancel);
        form->menuNewClick();
        QCOMPARE(messageTexts(), QStringList{u"Save changes to "_s + shown + u'?'});
    }

    void aPlanFileGivenByPathOpensAsOpenWould()
    {
        const QString file = writeThree();
        form->show();
        QVERIFY(form->openPlanFile(file));
        QCOMPARE(names(), QStringList({u"Visa"_s, u"Car loan"_s, u"Store card"_s}));
        QCOMPARE(planPath(), file);
        QCOMPARE(fileNameShown(), QStringLiteral("three.PQL"));
        QCOMPARE(modifiedMark(), QString());
        // The log must be empty: the starting plan has no creditors and no changes, so opening by
        // path shows no dialog and asks nothing.
        QVERIFY(platform->log.isEmpty()); // no dialog, no question for an unchanged empty plan
    }

    void aBadPlanFileGivenByPathShowsOpensErrorAndLeavesAnEmptyPlan_data()
    {
        // Both rows give a file that exists but is not a plan: text bytes and zero bytes.
        QTest::addColumn<QByteArray>("content"); // null: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("not a plan") << QByteArray("hello, world\n")
                                    << u"{path} is not a valid Payquell file."_s;
        QTest::newRow("empty") << QByteArray("") << u"{path} is not a valid Payquell file."_s;
    }

    void aBadPlanFileGivenByPathShowsOpensErrorAndLeavesAnEmptyPlan()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString file = path(QStringLiteral("bad.PQL"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
        out.close();
        form->show();
        // A snapshot of the starting empty plan, which both failed opens must leave as it was.
        const QStringList emptyPlan = screen();

        // What File > Open shows for the same file.
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        open(file);
        // File > Open on the same file is run first. Its log without the first entry (the dialog)
        // is what opening by path must log as well.
        const QStringList openSaid = platform->log.mid(1); // after "open: Open File"
        QCOMPARE(screen(), emptyPlan);
        platform->clearRecords();

        platform->messageAnswers.push_back(MessageAnswer::Ok);
        // Opening by path returns false, logs the same beep and message as the menu did, and shows
        // an Error message naming the path.
        QVERIFY(!form->openPlanFile(file));
        QCOMPARE(platform->log, openSaid);
        QCOMPARE(platform->log.last(), u"message: "_s + QString(message).replace(u"{path}"_s, file));
        QCOMPARE(platform->messages.back().kind, MessageKind::Error);
        QCOMPARE(screen(), emptyPlan);
        QCOMPARE(count(), 0);
    }

    void aMissingPlanFileGivenByPathIsReportedAndTheEmptyPlanStays()
    {
        form->show();
        const QStringList emptyPlan = screen();
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        // A path to nothing gives one Error message and false, and the empty plan stays on screen.
        QVERIFY(!form->openPlanFile(path(QStringLiteral("gone.PQL"))));
        QCOMPARE(platform->messages.size(), size_t(1));
        QCOMPARE(platform->messages.back().kind, MessageKind::Error);
        QCOMPARE(screen(), emptyPlan);
    }

    void aChangedPlanIsAskedAboutBeforeAPlanGivenByPathOpens_data()
    {
        // For each answer to the save question: whether the given plan then opens, and whether
        // three.PQL on disk changed.
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("changeSaved");
        QTest::newRow("Cancel keeps the changed plan") << MessageAnswer::Cancel << false << false;
        QTest::newRow("Yes saves it, then opens") << MessageAnswer::Yes << true << true;
        QTest::newRow("No lets the change go") << MessageAnswer::No << true << false;
    }

    void aChangedPlanIsAskedAboutBeforeAPlanGivenByPathOpens()
    {
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, opened);
        QFETCH(bool, changeSaved);
        const QString three = openChangedThree();
        const QString other = writeOther();
        const QStringList changed = screen();
        // Reads a file's bytes, or gives an empty array if it cannot be opened. It hides the
        // namespace helper of the same name within this case.
        auto bytesOf = [](const QString& file) {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        };
        const QByteArray before = bytesOf(three);
        platform->messageAnswers.push_back(answer);
        QCOMPARE(form->openPlanFile(other), opened);
        // Whatever the answer, the first thing logged is the question naming the changed plan's
        // file.
        QCOMPARE(platform->log.first(), QStringLiteral("message: Save changes to three.PQL?"));
        if (opened)
            QCOMPARE(planPath(), other);
        else
            QCOMPARE(screen(), changed); // nothing of the change is lost
        // The file on disk has the change exactly when it was saved.
        QCOMPARE(bytesOf(three) != before, changeSaved);
    }

    // --- Open ---------------------------------------------------------------------------

    void openShowsThePlanAsStored()
    {
        // Saved by a copy of the program in 2019, in July; opened in March 2026.
        const QString file = writeThree();
        // The year is moved to 2021 before opening, so the check below shows that the .PQL's plan
        // takes the current year (2026 from the platform), not the one on screen.
        combo("cboxStartYear")->setCurrentText(QStringLiteral("2021"));
        form->cboxStartYearChange();
        open(file);

        // The first dialog shown was Open: not a save dialog, listing both kinds of plan file,
        // requiring an existing file, and starting with no name because no plan file was open yet.
        const FakePlatform::FileDialog& dialog = platform->fileDialogs.at(0);
        QVERIFY(!dialog.save);
        QCOMPARE(dialog.request.title, QStringLiteral("Open File"));
        QCOMPARE(dialog.request.filter, OpenFilter);
        QVERIFY(dialog.request.mustExist);
        QCOMPARE(dialog.request.initialPath, QString());            // no file name in it
        QCOMPARE(platform->log, QStringList{u"open: Open File"_s}); // no question, no beep

        QCOMPARE(count(), 3);
        QCOMPARE(names(), (QStringList{u"Visa"_s, u"Car loan"_s, u"Store card"_s})); // not re-sorted
        // Column 0 holds the row number padded to width 2, so row 2 shows " 3". Column 2 holds the
        // APR with two decimals, and column 3 holds the balance with thousands separators.
        QCOMPARE(form->cellText(0, 2), QStringLiteral(" 3"));
        QCOMPARE(form->cellText(2, 1), QStringLiteral("  7.50"));
        QCOMPARE(form->cellText(3, 0).trimmed(), QStringLiteral("1,234.50"));
        QCOMPARE(label("TotalBarCreditors")->text(), QStringLiteral("3"));
        // The totals are 1234.50 + 9000 + 500 = 10,734.50 and 40 + 300 + 25 = 365.00, shown with a
        // trailing space.
        QCOMPARE(label("TotalBarBalance")->text(), QStringLiteral("$10,734.50 "));
        QCOMPARE(label("TotalBarPayment")->text(), QStringLiteral("$365.00 "));
        // The stored month, the current year.
        QCOMPARE(combo("cboxStartMonth")->currentText(), QStringLiteral("Jul"));
        QCOMPARE(combo("cboxStartYear")->currentText(), QStringLiteral("2026"));
        QCOMPARE(form->document().StartYear(), 2026);
        QCOMPARE(combo("cboxStrategy")->currentText(), QStringLiteral("Quick Elimination"));
        QCOMPARE(combo("cboxStrategy")->toolTip(),
                 QStringLiteral("Entries sorted by how fast they can be paid off")); // the hint follows
        QCOMPARE(child<QPushButton>(form.get(), "btnPledgeMoney")->text(), QStringLiteral("$125.50"));
        QCOMPARE(combo("cboxPlan")->currentText(), QStringLiteral("Deferred"));
        // Kinds are indexed by one-based slot, so index 2 is Car loan, the only loan in Three.
        QCOMPARE(form->plan().CreditorKind[2], kind::LoanMortgage);

        QCOMPARE(fileNameShown(), QStringLiteral("three.PQL"));
        QCOMPARE(form->document().PlanFileTitle(), std::string("three.PQL"));
        QCOMPARE(planPath(), file);
        QCOMPARE(modifiedMark(), QString());
        QVERIFY(!form->document().Modified());
        // With three creditors, both save commands and both analysis buttons are enabled.
        for (const char* name : {"menuSave", "menuSaveAs"})
            QVERIFY(action(name)->isEnabled());
        for (const char* name : {"IndividualBtn", "MultipleBtn"})
            QVERIFY(child<QPushButton>(form.get(), name)->isEnabled());
    }

    void openingAShorterPlanEmptiesTheRowsBelowIt()
    {
        open(writeThree());
        // The second open replaces a three-creditor plan with a one-creditor plan.
        open(writeFixture(QStringLiteral("one.PQL"), fixtureRecord(Three + 2, 1)));
        QCOMPARE(names(), QStringList{u"Store card"_s});
        // Rows 1 and 2 held Car loan and Store card before; every cell in them must now be empty,
        // and the selection returns to row 0.
        for (int row = 1; row < 3; ++row)
            for (int column = 0; column < TMainForm::GridColumns; ++column)
                QVERIFY(form->cellText(column, row).isEmpty());
        QCOMPARE(form->selectedRow(), 0);
        // The next dialog opens in the folder of the plan on screen, without a file name.
        platform->fileAnswers.push_back(std::nullopt);
        form->menuOpenClick();
        QCOMPARE(platform->fileDialogs.back().request.initialPath, QDir(dir->path()).absolutePath());
    }

    void openAFileWithNoCreditors()
    {
        open(writeFixture(QStringLiteral("empty.PQL"), fixtureRecord(Three, 0)));
        QCOMPARE(count(), 0);
        QCOMPARE(label("TotalBarCreditors")->text(), QStringLiteral("0"));
        QCOMPARE(label("TotalBarBalance")->text(), QStringLiteral("$0.00 "));
        QCOMPARE(fileNameShown(), QStringLiteral("empty.PQL"));
        // Opening the File menu refreshes its commands. With no creditors, Save and Save As are
        // both disabled.
        form->menuFileClick();
        QVERIFY(!action("menuSave")->isEnabled());
        QVERIFY(!action("menuSaveAs")->isEnabled());
    }

    // A chosen file that is not a plan, or cannot be read, changes nothing: not the plan, the
    // grid, the path, the file name or the mark.
    void aFailedOpenLeavesEverythingAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // nothing: no such file
        QTest::addColumn<QString>("message");    // {path}: the chosen path
        // A valid one-creditor record, which each row cuts, extends or patches into something that
        // is not a plan.
        const QByteArray plan = bytesOf(fixtureRecord(Three + 2, 1));
        const QString notValid = QStringLiteral("{path} is not a valid Payquell file.");
        // Bytes 11 to 13 are overwritten, once with lower-case letters and once with a space. The
        // row names say these bytes hold the file's tag.
        QByteArray lowerTag = plan;
        lowerTag.replace(11, 3, "pql");
        QByteArray spaceTag = plan;
        spaceTag.replace(11, 3, "PQ ");
        // Amounts no plan can hold: the creditor and the field are named below the verdict.
        auto withReal = [](std::size_t field, int slot, long double value) {
            PlanRecord record = fixtureRecord(Three, 3);
            const Real6::Bytes bytes = Real6::encode(value);
            std::copy(bytes.begin(), bytes.end(), record.Bytes.begin() + field + std::size_t(slot - 1) * 6);
            return bytesOf(record);
        };
        // All three balances are set to Real6's largest value, yet the expected message names only
        // Visa, creditor 1.
        PlanRecord huge = fixtureRecord(Three, 3);
        for (int slot = 1; slot <= 3; ++slot) {
            const Real6::Bytes big = Real6::encode(Real6::MaxValue);
            std::copy(big.begin(), big.end(), huge.Bytes.begin() + offset::Balance + (slot - 1) * 6);
        }
        // The 1915-byte and 1917-byte files are one byte shorter and one byte longer than a whole
        // record.
        QTest::newRow("1915 bytes") << "short.PQL" << plan.left(1915) << notValid;
        QTest::newRow("1917 bytes") << "long.PQL" << plan + 'P' << notValid;
        QTest::newRow("tag in lower case") << "lower.PQL" << lowerTag << notValid;
        QTest::newRow("tag P, Q, space") << "space.PQL" << spaceTag << notValid;
        QTest::newRow("empty file") << "empty.PQL" << QByteArray("") << notValid;
        QTest::newRow("balances too large to show")
            << "huge.PQL" << bytesOf(huge)
            << notValid + u"\nVisa (creditor 1): the Current Balance is more than a plan can hold."_s;
        QTest::newRow("balance -1e30")
            << "negative.PQL" << withReal(offset::Balance, 2, -1.0e30L)
            << notValid + u"\nCar loan (creditor 2): the Current Balance is below zero."_s;
        QTest::newRow("APR -1e30") << "rate.PQL" << withReal(offset::Apr, 3, -1.0e30L)
                                   << notValid + u"\nStore card (creditor 3): the Annual Percentage Rate is "
                                                 u"outside 0 to 100%."_s;
        QTest::newRow("payment cap -1")
            << "cap.PQL" << withReal(offset::PaymentCap, 1, -1.0L)
            << notValid + u"\nVisa (creditor 1): the Payment Cap is below zero."_s;
        // Null content creates no file, so the open fails with the system's error text for a
        // missing file after the name was chosen.
        QTest::newRow("removed after it was chosen")
            << "gone.PQL" << QByteArray() << QStringLiteral("{path}: No such file or directory");
        // The sentinels "/" and "|" create a folder and a named pipe in place of a file. Opening
        // the pipe must be refused without waiting for data.
        QTest::newRow("a folder") << "folder.PQL" << QByteArray("/")
                                  << QStringLiteral("{path}: Is a directory");
        // Answered at once: nothing waits for a writer to come to the pipe.
        QTest::newRow("a pipe") << "pipe.PQL" << QByteArray("|") << notValid;
    }
    void aFailedOpenLeavesEverythingAsItWas()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString chosen = path(name);
        // Each row's content decides what is at the chosen path: a folder, a named pipe, written
        // bytes, or nothing.
        if (content == "/")
            QVERIFY(QDir(dir->path()).mkdir(name));
        else if (content == "|")
            QVERIFY(::mkfifo(QFile::encodeName(chosen).constData(), 0600) == 0);
        else if (!content.isNull())
            writeBytes(chosen, content);

        // The current plan is three.PQL with its month changed and row 2 selected. Its screen and
        // its record bytes are both kept to compare after the failed open.
        const QString current = writeThree();
        open(current);
        changeMonth();
        form->selectRow(2);
        const QStringList before = screen();
        const PlanRecord planBefore = [&] {
            PlanRecord r;
            StorePlanRecord(form->plan(), r);
            return r;
        }();
        platform->clearRecords();

        // The first answer declines the save question. The second acknowledges the error message
        // that follows the failed read.
        platform->messageAnswers.push_back(MessageAnswer::No); // do not save the change
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        open(chosen);
        // The order is fixed: the question, then the dialog, then a beep, then the Error message
        // with the path put in place of {path}.
        QCOMPARE(platform->log,
                 (QStringList{u"message: Save changes to three.PQL?"_s, u"open: Open File"_s, u"beep"_s,
                              u"message: "_s + QString(message).replace(u"{path}"_s, chosen)}));
        QCOMPARE(platform->messages.back().kind, MessageKind::Error);
        QCOMPARE(platform->messages.back().buttons, MessageButtons::Ok);
        QCOMPARE(screen(), before);
        QCOMPARE(form->selectedRow(), 2);
        PlanRecord planAfter;
        StorePlanRecord(form->plan(), planAfter);
        // The plan's values must be unchanged down to the byte, not only as shown; the Modified
        // state is part of the screen comparison above.
        QCOMPARE(bytesOf(planAfter), bytesOf(planBefore));
        QCOMPARE(form->document().PlanFileTitle(), std::string("three.PQL"));
    }

    // --- The save question ----------------------------------------------------------------

    // No question while the plan is unchanged, or while its list is empty.
    void leavingWithoutAQuestion_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("withCreditors");
        QTest::addColumn<bool>("modified");
        // Each command is run against an unchanged plan with creditors, a modified empty plan and
        // an unchanged empty plan; none of them asks the question.
        for (auto [command, title] :
             {std::pair{Command::New, "New"}, {Command::Open, "Open"}, {Command::Exit, "Exit"}}) {
            QTest::addRow("%s, unchanged plan", title) << command << true << false;
            QTest::addRow("%s, empty modified plan", title) << command << false << true;
            QTest::addRow("%s, empty unchanged plan", title) << command << false << false;
        }
    }
    void leavingWithoutAQuestion()
    {
        QFETCH(Command, command);
        QFETCH(bool, withCreditors);
        QFETCH(bool, modified);
        // The other plan is written before any plan is opened, so the Open case has a file to
        // take.
        const QString other = writeOther();
        if (withCreditors)
            open(writeThree());
        if (modified)
            changeMonth();
        QCOMPARE(form->document().Modified(), modified);
        platform->clearRecords();

        // The spy counts the window's closed signal; only Exit should emit it, once.
        QSignalSpy closed(form.get(), &TMainForm::closed);
        switch (command) {
        case Command::New:
            form->menuNewClick();
            QCOMPARE(count(), 0);
            break;
        case Command::Open:
            open(other);
            QCOMPARE(names(), QStringList{u"Car loan"_s});
            break;
        case Command::Exit:
            form->show();
            form->menuExitClick();
            QCOMPARE(closed.count(), 1);
            QVERIFY(!form->isVisible());
            break;
        }
        // No message and no beep: the question was never asked.
        QVERIFY(platform->messages.empty());
        QVERIFY(platform->beeps.empty());
    }

    // Cancel: the command does nothing more; the plan, its file name and its mark stay.
    void cancelOnTheSaveQuestion_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("New") << Command::New;
        QTest::newRow("Open") << Command::Open;
        QTest::newRow("Exit") << Command::Exit;
    }
    void cancelOnTheSaveQuestion()
    {
        QFETCH(Command, command);
        const QString file = openChangedThree();
        const QStringList before = screen();

        QSignalSpy closed(form.get(), &TMainForm::closed);
        platform->messageAnswers.push_back(MessageAnswer::Cancel);
        // The single scripted Cancel answers the question. Open's dialog is never reached, so no
        // file name is scripted.
        leavePlan(command); // Open shows no dialog
        QCOMPARE(platform->log, QStringList{u"message: Save changes to three.PQL?"_s});
        QCOMPARE(platform->messages[0].kind, MessageKind::Information);
        // The save question is an Information message with Yes, No and Cancel.
        QCOMPARE(platform->messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(screen(), before);
        QCOMPARE(closed.count(), 0);
        QVERIFY(form->isVisible());
        // The file on disk still holds the July fixture, so nothing was written.
        QCOMPARE(bytesOf(file), bytesOf(fixtureRecord(Three, 3)));
    }

    // No lets the changes go; Yes saves them to the plan's file first. Either way the command
    // goes on.
    void noOrYesOnTheSaveQuestion_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<MessageAnswer>("answer");
        for (auto [command, title] :
             {std::pair{Command::New, "New"}, {Command::Open, "Open"}, {Command::Exit, "Exit"}}) {
            QTest::addRow("%s, No", title) << command << MessageAnswer::No;
            QTest::addRow("%s, Yes", title) << command << MessageAnswer::Yes;
        }
    }
    void noOrYesOnTheSaveQuestion()
    {
        QFETCH(Command, command);
        QFETCH(MessageAnswer, answer);
        const QString other = writeOther();
        const QString file = openChangedThree();

        QSignalSpy closed(form.get(), &TMainForm::closed);
        platform->messageAnswers.push_back(answer);
        // After the question, Open still needs a file name for its dialog; New and Exit do not.
        if (command == Command::Open)
            platform->fileAnswers.push_back(other);
        leavePlan(command);
        QCOMPARE(platform->messages.size(), std::size_t(1));
        QCOMPARE(closed.count(), command == Command::Exit ? 1 : 0);
        const bool saved = answer == MessageAnswer::Yes;
        // Byte 0 holds the start month: 8 if Yes saved the August change, 7 if No left the file as
        // written.
        QCOMPARE(bytesOf(file).at(0), char(saved ? 8 : 7)); // August, or July as it was
        // Every byte after the month matches the fixture, so the save changed nothing else.
        QCOMPARE(bytesOf(file).mid(1), bytesOf(fixtureRecord(Three, 3)).mid(1));
        // New leaves no creditors, Open shows the other plan's one, and Exit keeps all three in
        // the closed window.
        QCOMPARE(count(), command == Command::New ? 0 : command == Command::Open ? 1 : 3);
        QCOMPARE(fileNameShown(), command == Command::New    ? QString()
                                  : command == Command::Open ? QStringLiteral("other.PQL")
                                                             : QStringLiteral("three.PQL"));
        // Only Exit after No still shows the mark: the window closed with its unsaved change,
        // while New and Open replaced the plan.
        QCOMPARE(modifiedMark(), command == Command::Exit && !saved ? QStringLiteral("Modified") : QString());
    }

    // Yes, and then the save does not happen: the write fails. The command stops as Cancel
    // does, so closing the program cannot lose the plan.
    void yesThenAFailedSaveStops_data() { cancelOnTheSaveQuestion_data(); }
    void yesThenAFailedSaveStops()
    {
        QFETCH(Command, command);
        const QString folder = path(QStringLiteral("plans"));
        const QString file = openChangedThree(QStringLiteral("plans"));
        // The folder is taken away and a file of its name put there: no write can succeed.
        QVERIFY(QDir(folder).removeRecursively());
        writeBytes(folder, "not a folder");
        const QStringList before = screen();

        QSignalSpy closed(form.get(), &TMainForm::closed);
        platform->messageAnswers.push_back(MessageAnswer::Yes);
        // Yes answers the question; Ok acknowledges the error that follows the failed save.
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        leavePlan(command); // Open shows no dialog
        QCOMPARE(platform->log, (QStringList{u"message: Save changes to three.PQL?"_s, u"beep"_s,
                                             u"message: "_s + file + u": Not a directory"_s}));
        QCOMPARE(screen(), before);
        QCOMPARE(closed.count(), 0);
        QVERIFY(form->isVisible());
        // The file now standing where the folder was is unchanged, so nothing was written through
        // it.
        QCOMPARE(bytesOf(folder), QByteArray("not a folder"));
    }

    // --- Save and Save As -------------------------------------------------------------------

    void saveWritesToThePlansFile()
    {
        const QString file = writeThree();
        open(file);
        changeMonth();
        QCOMPARE(modifiedMark(), QStringLiteral("Modified")); // titled, modified
        QCOMPARE(fileNameShown(), QStringLiteral("three.PQL"));
        platform->clearRecords();
        form->menuSaveClick();
        QVERIFY(platform->log.isEmpty()); // no dialog
        // Save wrote the August month into byte 0, with no dialog.
        QCOMPARE(bytesOf(file).at(0), char(8));
        QCOMPARE(modifiedMark(), QString()); // titled, not modified
        QCOMPARE(fileNameShown(), QStringLiteral("three.PQL"));
        // Saving twice in a row gives the same file.
        const QByteArray once = bytesOf(file);
        form->menuSaveClick();
        QCOMPARE(bytesOf(file), once);
    }

    void saveAsAsksForANameAndKeepsIt()
    {
        const QString file = writeThree();
        open(file);
        const QString copy = path(QStringLiteral("copy.PQL"));
        platform->fileAnswers.push_back(copy);
        form->menuSaveAsClick();
        const FakePlatform::FileDialog& dialog = platform->fileDialogs.back();
        QVERIFY(dialog.save);
        QCOMPARE(dialog.request.title, QStringLiteral("Save File As"));
        QCOMPARE(dialog.request.filter,
                 PlanFilter + QLatin1Char('|') + OwnFilter); // both kinds, the plan's first
        QCOMPARE(dialog.request.defaultExtension, QStringLiteral("PQL"));
        QVERIFY(dialog.request.confirmOverwrite);
        QCOMPARE(dialog.request.initialPath, QString());
        // The copy matches the source byte for byte, since the plan was not changed before Save
        // As.
        QCOMPARE(bytesOf(copy), bytesOf(file));
        QCOMPARE(fileNameShown(), QStringLiteral("copy.PQL"));
        QCOMPARE(form->document().PlanFileTitle(), std::string("copy.PQL"));
        QCOMPARE(planPath(), copy);

        // The dialog starts with the name it was given last time; cancelling changes nothing.
        changeMonth();
        platform->fileAnswers.push_back(std::nullopt);
        form->menuSaveAsClick();
        // The next dialog starts with the plan's current path, the name given last time.
        QCOMPARE(platform->fileDialogs.back().request.initialPath, copy);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        QCOMPARE(planPath(), copy);
    }

    // A plan with planned changes is saved as a .PQL, which has no room for them, only when the
    // user says so: Yes saves Payquell's own file under the same name, No lets the changes go
    // (a step Undo takes back) and writes the .PQL, Cancel writes nothing.
    void aPqlIsWrittenWithoutPlannedChangesOnlyWhenAsked_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("Yes: Payquell's own file") << MessageAnswer::Yes;
        QTest::newRow("No: the .PQL without them") << MessageAnswer::No;
        QTest::newRow("Cancel") << MessageAnswer::Cancel;
    }
    void aPqlIsWrittenWithoutPlannedChangesOnlyWhenAsked()
    {
        QFETCH(MessageAnswer, answer);
        const QString own = path(QStringLiteral("changes.payquell"));
        // A .payquell fixture from the source tree, holding three planned changes, is copied into
        // the test's folder so it can be opened.
        QVERIFY(QFile::copy(QStringLiteral(PAYQUELL_SOURCE_DIR "/tests/core/data/planjson/changes.payquell"),
                            own));
        open(own);
        QCOMPARE(form->plan().Changes.size(), std::size_t{3});
        const QByteArray ownBytes = bytesOf(own);
        // The text the window would write for this plan and year, which Yes must put into
        // copy.payquell exactly.
        const QByteArray savedOwn =
            QByteArray::fromStdString(PlanJsonText(form->plan(), form->document().StartYear()));
        const QString pql = path(QStringLiteral("copy.PQL"));
        platform->clearRecords();
        platform->fileAnswers.push_back(pql);
        platform->messageAnswers.push_back(answer);
        form->menuSaveAsClick();

        // One question, with Yes, No and Cancel, listing each planned change and naming both the
        // .PQL and the .payquell alternative.
        QCOMPARE(platform->messages.size(), std::size_t{1});
        QCOMPARE(platform->messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(platform->messages[0].text,
                 u"copy.PQL cannot hold this plan's 3 planned changes:\n"
                 "\n    Extra payment of $1,200.00 in Apr 2027"
                 "\n    Pledge of $250.00 from Jan 2028"
                 "\n    Promo Card at 24.99% from Jul 2027"
                 "\n\nSave the plan as copy.payquell, in Payquell's own file, instead?"
                 "\n(No keeps the .PQL and lets go of the planned changes.)"_s);
        // Yes saves under the chosen name with its extension swapped for .payquell.
        const QString copyOwn = path(QStringLiteral("copy.payquell"));
        if (answer == MessageAnswer::Yes) {
            QVERIFY(!QFileInfo::exists(pql));
            QCOMPARE(bytesOf(copyOwn), savedOwn);
            QCOMPARE(planPath(), copyOwn);
            QCOMPARE(form->plan().Changes.size(), std::size_t{3});
            QCOMPARE(modifiedMark(), QString());
        } else if (answer == MessageAnswer::No) {
            // No writes a whole .PQL record and drops the changes. Undo brings them back and marks
            // the plan modified, since they are no longer in the file.
            QCOMPARE(bytesOf(pql).size(), qsizetype{PlanRecordSize});
            QVERIFY(!QFileInfo::exists(copyOwn));
            QCOMPARE(planPath(), pql);
            QVERIFY(form->plan().Changes.empty());
            QCOMPARE(modifiedMark(), QString());
            QAction* undo = action("menuUndo");
            QCOMPARE(undo->text(), QStringLiteral("&Undo Drop Planned Changes"));
            undo->trigger();
            QCOMPARE(form->plan().Changes.size(), std::size_t{3});
            QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        } else {
            QVERIFY(!QFileInfo::exists(pql));
            QVERIFY(!QFileInfo::exists(copyOwn));
            QCOMPARE(planPath(), own);
            QCOMPARE(form->plan().Changes.size(), std::size_t{3});
        }
        // Whatever the answer, the file the plan was opened from is never written.
        QCOMPARE(bytesOf(own), ownBytes);
    }

    // The name is given the extension ".PQL", letter case and all.
    void saveAsExtensionRule_data()
    {
        // Any extension, in any letter case, is replaced by ".PQL", and a name without one gets it
        // appended. Only the last dot of the file name counts: "budget.2026.txt" becomes
        // "budget.2026.PQL", and a dot in a folder name is ignored.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "budget"
                                      << "budget.PQL";
        QTest::newRow(".txt") << "budget.txt"
                              << "budget.PQL";
        QTest::newRow(".pql") << "budget.pql"
                              << "budget.PQL";
        QTest::newRow(".PQL") << "budget.PQL"
                              << "budget.PQL";
        QTest::newRow(".Pql") << "budget.Pql"
                              << "budget.PQL";
        QTest::newRow("two dots") << "budget.2026.txt"
                                  << "budget.2026.PQL";
        QTest::newRow("dot in the folder only") << "my.plans/budget"
                                                << "my.plans/budget.PQL";
        QTest::newRow("trailing dot") << "budget."
                                      << "budget.PQL";
    }
    void saveAsExtensionRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // The folder with a dot in its name is needed by the "dot in the folder only" row.
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("my.plans")));
        const QString file = writeThree();
        open(file);
        platform->fileAnswers.push_back(path(typed));
        form->menuSaveAsClick();
        QCOMPARE(bytesOf(path(written)), bytesOf(file));
        // The name as typed is never created when the extension rule changed it.
        if (typed != written)
            QVERIFY(!QFile::exists(path(typed)));
        QCOMPARE(planPath(), path(written));
        QCOMPARE(fileNameShown(), QFileInfo(written).fileName());
        // Only the two dialogs are logged; no question is asked, because budget.PQL did not exist
        // beforehand.
        QCOMPARE(platform->log, (QStringList{u"open: Open File"_s, u"save: Save File As"_s}));
    }

    // The dialog asked about the name as typed; when the extension turns it into the name of
    // another file that exists, replacing that one is asked too.
    void saveAsAsksBeforeReplacingTheRenamedFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("budget.txt, Yes") << "budget.txt" << MessageAnswer::Yes;
        QTest::newRow("budget.txt, No") << "budget.txt" << MessageAnswer::No;
        QTest::newRow("budget.pql, No") << "budget.pql" << MessageAnswer::No;
        QTest::newRow("budget, Yes") << "budget" << MessageAnswer::Yes;
    }
    void saveAsAsksBeforeReplacingTheRenamedFile()
    {
        QFETCH(QString, typed);
        QFETCH(MessageAnswer, answer);
        const QString file = writeThree();
        // budget.PQL already exists with one creditor, so a typed name that becomes budget.PQL
        // would replace it.
        const QString existing = writeFixture(QStringLiteral("budget.PQL"), fixtureRecord(Three + 1, 1));
        const QByteArray old = bytesOf(existing);
        open(file);
        changeMonth();
        platform->clearRecords();

        platform->fileAnswers.push_back(path(typed));
        platform->messageAnswers.push_back(answer);
        form->menuSaveAsClick();
        // The dialog confirmed only the name as typed, so the window beeps and warns about the
        // renamed file, offering Yes and No.
        QCOMPARE(platform->log,
                 (QStringList{u"save: Save File As"_s, u"beep"_s,
                              u"message: budget.PQL already exists.\nDo you want to replace it?"_s}));
        QCOMPARE(platform->messages[0].kind, MessageKind::Warning);
        QCOMPARE(platform->messages[0].buttons, MessageButtons::YesNo);
        if (answer == MessageAnswer::Yes) {
            // Yes overwrites budget.PQL with the August plan and takes it as the plan's file; No
            // leaves both the file and the plan's path as they were.
            QCOMPARE(bytesOf(existing).at(0), char(8));
            QCOMPARE(planPath(), existing);
            QCOMPARE(modifiedMark(), QString());
        } else {
            QCOMPARE(bytesOf(existing), old);
            QCOMPARE(planPath(), file);
            QCOMPARE(fileNameShown(), QStringLiteral("three.PQL"));
            QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        }
        // The name as typed never appears on disk.
        QVERIFY(!QFile::exists(path(typed)) || typed == QStringLiteral("budget.PQL"));
    }

    void saveAsAsksNothingMoreWhenTheNameStaysOrIsNew()
    {
        const QString file = writeThree();
        writeFixture(QStringLiteral("kept.PQL"), fixtureRecord(Three + 1, 1));
        open(file);
        platform->clearRecords();
        // The dialog itself asked about kept.PQL.
        platform->fileAnswers.push_back(path(QStringLiteral("kept.PQL")));
        // kept.PQL was typed as is, so the dialog's own overwrite confirmation already covered it
        // and the window asks nothing.
        form->menuSaveAsClick();
        // new.txt becomes new.PQL, which does not exist.
        platform->fileAnswers.push_back(path(QStringLiteral("new.txt")));
        // new.txt becomes new.PQL, which does not exist, so there is nothing to ask about.
        form->menuSaveAsClick();
        QCOMPARE(platform->log, (QStringList{u"save: Save File As"_s, u"save: Save File As"_s}));
        QCOMPARE(bytesOf(path(QStringLiteral("kept.PQL"))), bytesOf(file));
        QCOMPARE(bytesOf(path(QStringLiteral("new.PQL"))), bytesOf(file));
    }

    // An empty list is not saved; each command has its own words.
    void savingAnEmptyListIsRefused_data()
    {
        QTest::addColumn<bool>("titled");
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<QString>("message");
        QTest::newRow("Save, untitled") << false << false << NothingToSave;
        QTest::newRow("Save As, untitled") << false << true << NothingToSaveAs;
        QTest::newRow("Save, titled") << true << false << NothingToSave;
        QTest::newRow("Save As, titled") << true << true << NothingToSaveAs;
    }
    void savingAnEmptyListIsRefused()
    {
        QFETCH(bool, titled);
        QFETCH(bool, saveAs);
        QFETCH(QString, message);
        // The bytes of an empty plan, which a titled empty file must still hold after the refusal.
        const QByteArray empty = bytesOf(fixtureRecord(Three, 0));
        if (titled)
            open(writeFixture(QStringLiteral("empty.PQL"), fixtureRecord(Three, 0)));
        // The month change makes the plan modified, so the refusal comes from the empty list and
        // not from an unchanged plan.
        changeMonth();
        const QStringList before = screen();
        platform->clearRecords();
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        if (saveAs)
            form->menuSaveAsClick();
        else
            form->menuSaveClick();
        QCOMPARE(platform->log, (QStringList{u"beep"_s, u"message: "_s + message}));
        // A single simple beep comes before the Error message.
        QCOMPARE(platform->beeps, std::vector<BeepSound>{BeepSound::Simple});
        QCOMPARE(platform->messages[0].kind, MessageKind::Error);
        QCOMPARE(platform->messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(screen(), before);
        if (titled)
            QCOMPARE(bytesOf(path(QStringLiteral("empty.PQL"))), empty);
    }

    // A save that cannot write shows the system's message and keeps the old file, the path
    // and the "Modified" mark.
    void aFailedSaveKeepsTheOldFileAndTheMark_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        // Each row names how the save is made to fail and the system's error text that follows the
        // path in the message.
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "Permission denied";
        QTest::newRow("file size limit") << "file size limit"
                                         << "File too large";
    }
    void aFailedSaveKeepsTheOldFileAndTheMark()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        const QString folder = path(QStringLiteral("plans"));
        const QString file = openChangedThree(QStringLiteral("plans"));
        const QStringList before = screen();
        platform->messageAnswers.push_back(MessageAnswer::Ok);

        // Root can write into a read-only folder, so when running as root the save is made as
        // another user.
        const bool root = ::geteuid() == 0;
        if (how == QStringLiteral("read-only folder")) {
            // Root may write into any folder: the save runs as another user, for whom the
            // folder is read-only.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            if (root) {
                // The parent is opened up to 0755 so the other user can reach the folder. The
                // folder is given to that user, and the effective user is switched only around the
                // save.
                QVERIFY(::chmod(QFile::encodeName(dir->path()).constData(), 0755) == 0);
                QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
                QVERIFY(::seteuid(65534) == 0);
            }
            form->menuSaveClick();
            if (root)
                QVERIFY(::seteuid(0) == 0);
            // Write permission is restored so the temporary folder can be removed at cleanup.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else {
            // While `limit` lives, a write past 100 bytes fails, as the expected "File too large"
            // shows; a whole record is larger than that.
            const ScopedFileSizeLimit limit(100);
            form->menuSaveClick();
        }

        QCOMPARE(platform->log, (QStringList{u"beep"_s, u"message: "_s + file + u": "_s + message}));
        QCOMPARE(platform->messages[0].kind, MessageKind::Error);
        QCOMPARE(screen(), before);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        QCOMPARE(bytesOf(file), bytesOf(fixtureRecord(Three, 3)));
        // The folder holds only three.PQL afterwards, so a failed save leaves no partial or
        // temporary file beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{u"three.PQL"_s}); // no leftovers
    }

    // Save As that fails keeps the plan's own file as its file.
    void aFailedSaveAsKeepsThePlansFile()
    {
        const QString file = writeThree();
        open(file);
        changeMonth();
        // A plain file named notafolder makes notafolder/new.PQL a path whose parent is not a
        // folder.
        writeBytes(path(QStringLiteral("notafolder")), "x");
        platform->clearRecords();
        platform->fileAnswers.push_back(path(QStringLiteral("notafolder/new.PQL")));
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        form->menuSaveAsClick();
        // The log has three entries: the dialog, the beep and the message ending in the system's
        // "Not a directory".
        QCOMPARE(platform->log.size(), 3);
        QVERIFY(platform->log[2].endsWith(QStringLiteral(": Not a directory")));
        QCOMPARE(planPath(), file);
        QCOMPARE(fileNameShown(), QStringLiteral("three.PQL"));
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        // The next Save still goes to the plan's file.
        form->menuSaveClick();
        QCOMPARE(bytesOf(file).at(0), char(8));
        QCOMPARE(modifiedMark(), QString());
    }

    // Save As onto the name of a pipe: refused with the reason, the pipe left in place, the
    // plan keeping its own file and its mark.
    void saveAsOntoAPipeIsRefused()
    {
        const QString file = writeThree();
        open(file);
        changeMonth();
        const QString pipe = path(QStringLiteral("pipe.PQL"));
        // A named pipe stands at the chosen name; the dialog hands it to Save As like any existing
        // file.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        platform->clearRecords();
        platform->fileAnswers.push_back(pipe);
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        form->menuSaveAsClick();
        QCOMPARE(
            platform->log,
            (QStringList{
                u"save: Save File As"_s, u"beep"_s,
                u"message: "_s + pipe +
                    u": Not a plain file (a device, a pipe or a socket); no plan is saved in its place"_s}));
        struct stat status {};
        // The pipe is still a pipe afterwards, so nothing replaced it.
        QVERIFY(::stat(QFile::encodeName(pipe).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
        QCOMPARE(planPath(), file);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
    }

    // Thirty creditors and a reserved block written by someone else come back byte for byte.
    void aPlanOfThirtyComesBackByteForByte()
    {
        const PlanRecord foreign = foreignRecordOfThirty();
        const QString file = writeFixture(QStringLiteral("foreign.PQL"), foreign);
        open(file);
        QCOMPARE(count(), 30);
        const QString first = path(QStringLiteral("first.PQL"));
        platform->fileAnswers.push_back(first);
        // Save As of the unopened, unchanged plan must reproduce every byte of the foreign file,
        // including the reserved pattern and the 'x' cells after each name.
        form->menuSaveAsClick();
        QCOMPARE(bytesOf(first), bytesOf(foreign));

        // The copy is then opened in a fresh plan and saved twice, so the bytes also survive a
        // read back from the program's own output and a plain Save onto the same path.
        form->menuNewClick();
        open(first);
        const QString second = path(QStringLiteral("second.PQL"));
        platform->fileAnswers.push_back(second);
        form->menuSaveAsClick();
        form->menuSaveClick();
        QCOMPARE(bytesOf(second), bytesOf(foreign));
        QCOMPARE(bytesOf(second).mid(offset::ReservedTexts), bytesOf(foreign).mid(offset::ReservedTexts));
    }

    // --- An untitled plan ---------------------------------------------------------------------

    // The states a plan goes through, with what the status bar shows and what Save does.
    void stateTable()
    {
        // Untitled, not modified (program start): no file name, no mark; nothing to save.
        QCOMPARE(fileNameShown(), QString());
        // A new window's plan has no file and no changes, so the status bar shows neither.
        QCOMPARE(modifiedMark(), QString());

        // Untitled, modified: the mark; Save runs Save As.
        addCreditor(u"Visa"_s, u"18.9"_s, u"1234.5"_s, u"40"_s);
        QCOMPARE(fileNameShown(), QString());
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        platform->clearRecords();
        // Save on an untitled plan opens the Save As dialog. Cancelling it leaves the plan
        // untitled and still modified.
        platform->fileAnswers.push_back(std::nullopt); // cancelled: still untitled, modified
        form->menuSaveClick();
        QCOMPARE(platform->log, QStringList{u"save: Save File As"_s});
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        QCOMPARE(planPath(), QString());
        const QString file = path(QStringLiteral("mine.PQL"));
        platform->fileAnswers.push_back(file);
        // Given a name, Save writes the file and the plan takes that name.
        form->menuSaveClick();

        // Titled, not modified: the file name, no mark.
        QCOMPARE(fileNameShown(), QStringLiteral("mine.PQL"));
        QCOMPARE(form->document().PlanFileTitle(), std::string("mine.PQL"));
        QCOMPARE(modifiedMark(), QString());
        const QByteArray saved = bytesOf(file);
        QCOMPARE(saved.size(), qsizetype(PlanRecordSize));
        // The first name cell holds the length byte 4 followed by "Visa".
        QCOMPARE(saved.mid(offset::CreditorName, 5), QByteArray("\x04Visa"));

        // Titled, modified: both; Save writes to the file without a dialog.
        changeMonth();
        QCOMPARE(fileNameShown(), QStringLiteral("mine.PQL"));
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        platform->clearRecords();
        form->menuSaveClick();
        QVERIFY(platform->log.isEmpty());
        // The plan started in March (the platform's date), and one change makes it April, so byte
        // 0 is 4.
        QCOMPARE(bytesOf(file).at(0), char(4)); // March -> April
        QCOMPARE(modifiedMark(), QString());

        // New: untitled, not modified again.
        form->menuNewClick();
        QCOMPARE(fileNameShown(), QString());
        QCOMPARE(modifiedMark(), QString());
    }

    // The untitled plan's question, and Yes leading to a Save As dialog that is cancelled:
    // nothing was saved, so nothing is let go and the program stays open.
    void yesThenACancelledSaveAsStops_data() { cancelOnTheSaveQuestion_data(); }
    void yesThenACancelledSaveAsStops()
    {
        QFETCH(Command, command);
        // Two creditors are typed in, so the untitled plan is modified and not empty, and leaving
        // it asks the question.
        addCreditor(u"Visa"_s, u"18.9"_s, u"1234.5"_s, u"40"_s);
        addCreditor(u"Car loan"_s, u"7.5"_s, u"9000"_s, u"300"_s);
        form->show();
        const QStringList before = screen();
        platform->clearRecords();

        QSignalSpy closed(form.get(), &TMainForm::closed);
        platform->messageAnswers.push_back(MessageAnswer::Yes);
        platform->fileAnswers.push_back(std::nullopt);
        leavePlan(command); // Open shows no dialog
        // The untitled plan gets the generic question. Yes then opens the Save As dialog, which is
        // cancelled, so the command stops with nothing changed.
        QCOMPARE(platform->log, (QStringList{u"message: "_s + ChangesMade, u"save: Save File As"_s}));
        QCOMPARE(platform->messages[0].kind, MessageKind::Information);
        QCOMPARE(platform->messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(screen(), before);
        QCOMPARE(closed.count(), 0);
        QVERIFY(form->isVisible());
    }

    // Yes on an untitled plan, and a name given: saved, then the command goes on.
    void yesThenSaveAsSavesAnUntitledPlan()
    {
        addCreditor(u"Visa"_s, u"18.9"_s, u"1234.5"_s, u"40"_s);
        form->show();
        QSignalSpy closed(form.get(), &TMainForm::closed);
        platform->messageAnswers.push_back(MessageAnswer::Yes);
        // Yes leads to the Save As dialog. The name has no extension, so ".PQL" is added, and only
        // after that save does Exit close the window.
        platform->fileAnswers.push_back(path(QStringLiteral("last words")));
        form->menuExitClick();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(bytesOf(path(QStringLiteral("last words.PQL"))).mid(offset::CreditorName, 5),
                 QByteArray("\x04Visa"));
    }

    // Deleting every creditor leaves a modified but empty plan: it goes without a question.
    void anEmptiedListGoesWithoutAQuestion()
    {
        open(writeThree());
        // Each delete removes one creditor; three of them empty the list.
        for (int i = 0; i < 3; ++i)
            form->btnDeleteClick();
        QCOMPARE(count(), 0);
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        platform->clearRecords();
        form->menuNewClick();
        // The plan is modified but empty, so New asks nothing and leaves an untitled plan.
        QVERIFY(platform->log.isEmpty());
        QCOMPARE(fileNameShown(), QString());
    }

    // --- New ----------------------------------------------------------------------------

    void newStartsAnUntitledEmptyPlan()
    {
        open(writeThree());
        // Row 2 is selected, a later year is chosen and the platform's date moves to September, so
        // New must reset each of them.
        form->selectRow(2);
        combo("cboxStartYear")->setCurrentText(QStringLiteral("2030"));
        form->cboxStartYearChange();
        platform->date = {2026, 9, 1};
        form->menuNewClick();
        QCOMPARE(count(), 0);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < TMainForm::GridColumns; ++column)
                QVERIFY(form->cellText(column, row).isEmpty());
        QCOMPARE(form->selectedRow(), 0);
        QCOMPARE(label("TotalBarCreditors")->text(), QStringLiteral("0"));
        QCOMPARE(label("TotalBarBalance")->text(), QStringLiteral("$0.00 "));
        QCOMPARE(label("TotalBarPayment")->text(), QStringLiteral("$0.00 "));
        // New takes its month and year from the platform's date at the time of New: September
        // 2026, not the 2030 chosen before.
        QCOMPARE(combo("cboxStartMonth")->currentText(), QStringLiteral("Sep"));
        QCOMPARE(combo("cboxStartYear")->currentText(), QStringLiteral("2026"));
        QCOMPARE(combo("cboxStrategy")->currentIndex(), 0);
        QCOMPARE(combo("cboxPlan")->currentIndex(), 0);
        QCOMPARE(child<QPushButton>(form.get(), "btnPledgeMoney")->text(), QStringLiteral("$0.00"));
        QCOMPARE(fileNameShown(), QString());
        QCOMPARE(form->document().PlanFileTitle(), std::string());
        QCOMPARE(planPath(), QString());
        QCOMPARE(modifiedMark(), QString());
        // With no creditors, both save commands and both analysis buttons are disabled.
        for (const char* name : {"menuSave", "menuSaveAs"})
            QVERIFY(!action(name)->isEnabled());
        for (const char* name : {"IndividualBtn", "MultipleBtn"})
            QVERIFY(!child<QPushButton>(form.get(), name)->isEnabled());
    }

    // --- Delete ---------------------------------------------------------------------------

    void deleteAsksAndRemovesTheFile_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("Yes") << MessageAnswer::Yes;
        QTest::newRow("Cancel") << MessageAnswer::Cancel;
    }
    void deleteAsksAndRemovesTheFile()
    {
        QFETCH(MessageAnswer, answer);
        const QString file = writeFixture(QStringLiteral("old plan.PQL"), fixtureRecord(Three, 3));
        platform->fileAnswers.push_back(file);
        platform->messageAnswers.push_back(answer);
        form->menuDeleteClick();
        const FakePlatform::FileDialog& dialog = platform->fileDialogs.at(0);
        QVERIFY(!dialog.save);
        QCOMPARE(dialog.request.title, QStringLiteral("Delete File"));
        // Delete's dialog offers only .PQL files and requires an existing file.
        QCOMPARE(dialog.request.filter, PlanFilter);
        QVERIFY(dialog.request.mustExist);
        QCOMPARE(platform->log, (QStringList{u"open: Delete File"_s, u"beep"_s,
                                             u"message: Are you sure you want to delete old plan.PQL"_s}));
        QCOMPARE(platform->messages[0].kind, MessageKind::Warning);
        QCOMPARE(platform->messages[0].buttons, MessageButtons::YesCancel);
        // The file is gone only after Yes; Cancel leaves it.
        QCOMPARE(QFile::exists(file), answer != MessageAnswer::Yes);

        // Cancelling the dialog asks nothing.
        platform->clearRecords();
        // A cancelled dialog ends the command, with no beep and no question.
        platform->fileAnswers.push_back(std::nullopt);
        form->menuDeleteClick();
        QCOMPARE(platform->log, QStringList{u"open: Delete File"_s});
    }

    void deletingThePlansOwnFileKeepsThePlan()
    {
        const QString file = writeThree();
        open(file);
        const QByteArray saved = bytesOf(file);
        const QStringList before = screen();
        platform->fileAnswers.push_back(file);
        platform->messageAnswers.push_back(MessageAnswer::Yes);
        form->menuDeleteClick();
        // The plan's own file is deleted, yet the plan, its path and its name stay.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(screen(), before); // the plan, its path and its file name stay
        form->menuSaveClick();
        // Save then recreates the file with the same bytes it held before.
        QCOMPARE(bytesOf(file), saved);
    }

    // A file that cannot be deleted (here: gone by the time the user said Yes) is reported
    // with the system's message instead of being passed over in silence.
    void aFailedDeleteIsReported()
    {
        // No file is written under this name, so the deletion fails after Yes.
        const QString file = path(QStringLiteral("vanished.PQL"));
        platform->fileAnswers.push_back(file);
        platform->messageAnswers.push_back(MessageAnswer::Yes);
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        form->menuDeleteClick();
        // The confirmation's beep and question are followed by a second beep and an Error message
        // with the path and the system's text.
        QCOMPARE(platform->log,
                 (QStringList{u"open: Delete File"_s, u"beep"_s,
                              u"message: Are you sure you want to delete vanished.PQL"_s, u"beep"_s,
                              u"message: "_s + file + u": No such file or directory"_s}));
        QCOMPARE(platform->messages[1].kind, MessageKind::Error);
    }

    // --- The File menu ------------------------------------------------------------------------

    // --- Payquell's own plan file ---------------------------------------------------------

    // Saved in one year and opened the next, a plan in Payquell's own file keeps its dates:
    // the clock moves from December 2026 to January 2027 between the save and the open.
    void aPlanSavedInOneYearKeepsItsDatesTheNext()
    {
        platform->date = {2026, 12, 30};
        // A new window is built after the date is set, since its year list follows the platform's
        // date; the second window below shows 2027 straight away.
        form = std::make_unique<TMainForm>(*platform);
        open(writeThree());
        // Index 11 is December, so the plan starts in December 2026.
        combo("cboxStartMonth")->setCurrentIndex(11); // December
        form->cboxStartMonthChange();
        QCOMPARE(combo("cboxStartYear")->currentText(), QStringLiteral("2026"));
        const QString own = path(QStringLiteral("december.payquell"));
        platform->fileAnswers.push_back(own);
        // The .payquell name makes Save As write Payquell's own format, which stores the year.
        form->menuSaveAsClick();
        QCOMPARE(form->document().Format(), PlanFileFormat::Payquell);
        QCOMPARE(planPath(), own);
        QVERIFY(QFile(own).exists());

        // A new day, a new year: a new window opens the plan.
        platform->date = {2027, 1, 2};
        form = std::make_unique<TMainForm>(*platform);
        QCOMPARE(combo("cboxStartYear")->currentText(), QStringLiteral("2027"));
        open(own);
        QCOMPARE(combo("cboxStartMonth")->currentText(), QStringLiteral("Dec"));
        QCOMPARE(combo("cboxStartYear")->currentText(), QStringLiteral("2026"));
        // The year comes from the file: 2026, even though the window started in 2027.
        QCOMPARE(form->document().StartYear(), 2026);
        QVERIFY(!form->document().Modified());
        QCOMPARE(count(), 3);
        QCOMPARE(names(), (QStringList{u"Visa"_s, u"Car loan"_s, u"Store card"_s}));

        // The .PQL it came from holds no year: it starts in this one, as it always did.
        open(path(QStringLiteral("three.PQL")));
        QCOMPARE(combo("cboxStartYear")->currentText(), QStringLiteral("2027"));

        // A year the list does not hold yet joins it.
        const QString far = path(QStringLiteral("far.payquell"));
        QFile file(own);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        // The saved text is expected to hold "startYear": 2026 verbatim. Replacing it gives a year
        // far outside the list the window builds.
        text.replace("\"startYear\": 2026", "\"startYear\": 2061");
        QFile farFile(far);
        QVERIFY(farFile.open(QIODevice::WriteOnly));
        farFile.write(text);
        farFile.close();
        open(far);
        // The year from the file is added to the list and selected.
        QCOMPARE(combo("cboxStartYear")->currentText(), QStringLiteral("2061"));
        QCOMPARE(form->document().StartYear(), 2061);
    }

    // Save keeps the kind of file the plan came in; the year is part of a .payquell plan,
    // so choosing another one is a change to save.
    void saveKeepsTheKindOfFileAndTheYearIsAChange()
    {
        const QString own = path(QStringLiteral("plan.payquell"));
        open(writeThree());
        platform->fileAnswers.push_back(own);
        form->menuSaveAsClick();
        QCOMPARE(form->document().Format(), PlanFileFormat::Payquell);

        // For a .payquell plan the year is part of the file, so choosing 2029 marks the plan
        // modified.
        combo("cboxStartYear")->setCurrentText(QStringLiteral("2029"));
        form->cboxStartYearChange();
        QCOMPARE(modifiedMark(), QStringLiteral("Modified"));
        form->menuSaveClick();
        QCOMPARE(modifiedMark(), QString());
        // A separate document reads the file back, so what Save wrote is checked without the
        // window.
        PlanDocument reread;
        QVERIFY(reread.Open(own.toStdString()));
        QCOMPARE(reread.Format(), PlanFileFormat::Payquell);
        QCOMPARE(reread.StartYear(), 2029);
        QCOMPARE(reread.Values().CreditorCount, 3);

        // Save As of a .payquell plan offers its kind first; a name without an extension
        // gets ".payquell", and ".PQL" turns it back into a .PQL.
        platform->fileAnswers.push_back(path(QStringLiteral("copy")));
        form->menuSaveAsClick();
        // For a .payquell plan, its own kind is listed first and the default extension is
        // payquell, so "copy" becomes copy.payquell.
        QCOMPARE(platform->fileDialogs.back().request.filter, OwnFilter + QLatin1Char('|') + PlanFilter);
        QCOMPARE(platform->fileDialogs.back().request.defaultExtension, QStringLiteral("payquell"));
        QCOMPARE(planPath(), path(QStringLiteral("copy.payquell")));
        platform->fileAnswers.push_back(path(QStringLiteral("back.PQL")));
        form->menuSaveAsClick();
        // A .PQL name turns the plan back into the .PQL format, written as a whole record.
        QCOMPARE(form->document().Format(), PlanFileFormat::Pql);
        QCOMPARE(bytesOf(path(QStringLiteral("back.PQL"))).size(), qsizetype(PlanRecordSize));

        // A .payquell plan the reader refuses is reported with the place and the reason.
        const QString bad = path(QStringLiteral("bad.payquell"));
        QFile badFile(bad);
        QVERIFY(badFile.open(QIODevice::WriteOnly));
        // A file claiming format version 4 must be refused with the field, the version found and
        // the version this reader handles.
        badFile.write(R"({"format": "payquell-plan", "version": 4})");
        badFile.close();
        platform->clearRecords();
        platform->messageAnswers.push_back(MessageAnswer::Ok);
        open(bad);
        QCOMPARE(messageTexts(),
                 QStringList{bad + QStringLiteral(" is not a valid Payquell file.\nversion: the plan was "
                                                  "saved in format version 4 by a newer Payquell; this "
                                                  "version reads format version 1")});
        // The refused file does not replace the plan, whose path stays back.PQL.
        QCOMPARE(planPath(), path(QStringLiteral("back.PQL")));
    }

    void fileMenuFollowsTheList()
    {
        open(writeThree());
        // The commands are first disabled on purpose, so that opening the File menu is shown to
        // re-enable them according to the list.
        form->DisablePlanCommands();
        form->menuFileClick();
        QVERIFY(action("menuSave")->isEnabled());
        QVERIFY(action("menuSaveAs")->isEnabled());
        open(writeFixture(QStringLiteral("empty.PQL"), fixtureRecord(Three, 0)));
        form->menuFileClick();
        QVERIFY(!action("menuSave")->isEnabled());
        QVERIFY(!action("menuSaveAs")->isEnabled());
    }
};

// QTEST_MAIN creates the application and runs every private slot as a case, with init before and
// cleanup after each, and each _data slot feeding its case's rows.
QTEST_MAIN(MainFormFileTest)
#include "mainwindow_file_test.moc"
