// SPDX-License-Identifier: GPL-3.0-or-later
// The creditor dialog and the large-payment question, driven by their controls' names with
// the scripted platform answering the input and message boxes.

#include "core/text/moneytext.h"
#include "gui/entry/creditordialog.h"
#include "gui/entry/largepaymentdialog.h"
#include "support/fakeplatform.h"

#include <QAccessible>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pq;

namespace {

// Drives the creditor entry dialog and the large-payment question through their widgets' object
// names, while the scripted platform records beeps, message boxes, input boxes and help calls in
// order. init builds a fresh platform and dialog for every test and installs a runner that shows
// each large-payment question. The runner records the question's caption, panels and opening beeps
// in m_questions, then presses the button named in m_answerButton or rejects the question. Tests
// open the dialog without a modal loop through open(), send it key events and mouse clicks, and
// compare field texts, focus, beep counts and the platform log. Any message or input box a step
// will raise has its answer queued on the platform before that step runs.
const QString CapNotice =
    QStringLiteral("\nThis is used for credit cards only.\n\n"
                   "Credit card issuers establish an absolute minimum payment. For example: \"The monthly "
                   "payment will be figured at 2.5% of the outstanding balance or $15, whichever is "
                   "greater.\"\n\nThis entry must be at least $10.\n");

// Compared word for word with the error box text, including the two blanks after the first
// sentence; the balance, payment and cap fields and the input-box answer all raise this same text.
const QString TooLarge =
    QStringLiteral("The amount you entered is too large.  Please enter a smaller amount.");

// What a large-payment question showed, and how it was answered.
struct Question {
    // Filled from the question's labels Panel7, Panel9, Panel4 and Panel5 in that order, so each
    // field holds exactly what the panel showed, for example " 18.90%" with its leading blank for
    // the rate.
    QString creditor, apr, balance, payment;
    QString caption;
    // The difference in the platform's beep count across show(), so only beeps raised by showing
    // the question are counted, not those from the OK press that led to it.
    int beepsOnOpening = 0;
    // Becomes null once the dialog is destroyed, which lets tests check that no answered question
    // outlives its answer.
    QPointer<QDialog> instance;
};

} // namespace

// Qt Test calls init before and cleanup after every private slot, so each test starts from a new
// platform and a new dialog with no queued answers and no recorded questions.
class CreditorInfoTest : public QObject {
    Q_OBJECT

private:
    // The dialog holds this platform by reference (see init), so the platform must outlive the
    // dialog; cleanup destroys them in that order.
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<TCreditorInfo> m_dialog;
    // One entry per question shown during the current test, appended by the runner installed in
    // init.
    QList<Question> m_questions;
    QString m_answerButton; // the large-payment button the next question presses; empty: closed

    // Aborts the whole run with qFatal when no line edit has that object name, so a renamed
    // control stops the suite at once instead of dereferencing null later in a comparison.
    QLineEdit* edit(const char* name) const
    {
        auto* found = m_dialog->findChild<QLineEdit*>(QLatin1String(name));
        if (!found)
            qFatal("no edit %s", name);
        return found;
    }
    // Unlike edit(), label() and button() return null when the name is missing, and callers use
    // the result directly.
    QLabel* label(const char* name) const { return m_dialog->findChild<QLabel*>(QLatin1String(name)); }
    QPushButton* button(const char* name) const
    {
        return m_dialog->findChild<QPushButton*>(QLatin1String(name));
    }
    // Radio buttons named EntryRadioBtn followed by an index; the tests treat index 0 as Credit
    // Card and index 1 as Loan/Mortgage, matching kind::CreditCard and kind::LoanMortgage.
    QRadioButton* kindItem(int item) const
    {
        return m_dialog->findChild<QRadioButton*>(QStringLiteral("EntryRadioBtn%1").arg(item));
    }
    // Asks the application, not the dialog, so the answer reflects where the keyboard really is
    // after message boxes, closes and focus moves.
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Opens the dialog as Execute does, shown without a modal loop.
    void open(const CreditorFields& fields,
              const QString& caption = QStringLiteral("Add Creditor Information"))
    {
        // The fields and caption go in before prepareShowing runs, the same order every test
        // keeps; tests that need the values back call finishShowing(result()) themselves once the
        // dialog is hidden.
        m_dialog->setFields(fields);
        m_dialog->setWindowTitle(caption);
        m_dialog->prepareShowing();
        m_dialog->show();
        m_dialog->activateWindow();
        // On failure QVERIFY returns only from this helper, so the calling test carries on; a
        // window that never becomes active shows up as later focus comparisons failing.
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    }
    // Default-constructed fields and the add caption; addOpensEmptyWithTheUsualCap expects these
    // to show empty edits, a cap of 15.00 and Credit Card checked.
    void openForAdd() { open(CreditorFields{}); }

    // Builds fields for the edit caption: addMode false and every value supplied, so a test can
    // open a card or a loan exactly as stored.
    static CreditorFields existing(const QString& name, long double apr, long double balance,
                                   long double payment, long double cap, std::uint8_t kind)
    {
        CreditorFields fields;
        fields.addMode = false;
        fields.name = name;
        fields.apr = apr;
        fields.balance = balance;
        fields.payment = payment;
        fields.cap = cap;
        fields.kind = kind;
        return fields;
    }

    // Types text into an edit, key by key, as the keyboard would.
    static void type(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            // toLatin1 yields 0 for characters outside Latin-1, and that zero is caught on the
            // next line so asciiToKey is never asked about it.
            const char ascii = c.toLatin1();
            // Only plain ASCII gets a real key code; "é", "€" or "日" go as Key_unknown carrying
            // their text, which is all the line edit's filter looks at.
            const Qt::Key key =
                c.unicode() < 128 && ascii != 0 ? Qt::Key(QTest::asciiToKey(ascii)) : Qt::Key_unknown;
            // A Click sends press and release, as a keystroke does, so each character beeps or is
            // taken once.
            QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
        }
    }

    // Fills the fields by keyboard: each field is entered with Enter, which also leaves it.
    void fill(const QString& name, const QString& apr, const QString& balance, const QString& payment)
    {
        // Name, rate, balance, payment: the order Enter moves through
        // (enterMovesOnAndEscapeRestores), so after each Return the next field already has the
        // focus that setFocus below gives it again.
        const std::pair<const char*, QString> steps[] = {
            {"EditName", name}, {"EditApr", apr}, {"EditBal", balance}, {"EditPmt", payment}};
        for (const auto& [editName, text] : steps) {
            QLineEdit* target = edit(editName);
            target->setFocus();
            // Selecting first lets the typed text replace whatever the field held, such as an
            // edit-mode value or a cap of 15.00.
            target->selectAll();
            type(target, text);
            // Return accepts and normalises the field, for example 18 becomes 18.00; on the
            // payment it does not press OK as long as Credit Card is checked and the cap is the
            // last field, which holds wherever fill is used.
            QTest::keyClick(target, Qt::Key_Return);
        }
    }

    // A mouse click, so OK takes the focus first and the field being left runs its checks before
    // OK's own, as the cap notice in buttonMnemonicsActAsClicks shows.
    void clickOk() { QTest::mouseClick(button("OKBtn"), Qt::LeftButton); }

    // The number of beeps the platform has recorded, used both as a running total and as a
    // before/after difference.
    int beeps() const { return static_cast<int>(m_platform->beeps.size()); }

private slots:
    void init()
    {
        // A new platform for every test, so no answer queued or message recorded in one test can
        // reach the next.
        m_platform = std::make_unique<FakePlatform>();
        m_dialog = std::make_unique<TCreditorInfo>(*m_platform);
        m_questions.clear();
        m_answerButton.clear();
        // Runs each large-payment question in place of a modal loop; the value returned here is
        // what the creditor dialog receives as the answer.
        m_dialog->setLargePaymentRunner([this](QDialog& dialog) {
            Question q;
            const int before = beeps();
            dialog.show();
            q.beepsOnOpening = beeps() - before;
            q.caption = dialog.windowTitle();
            // The panels are assumed present: a missing label would dereference null here rather
            // than fail a comparison.
            q.creditor = dialog.findChild<QLabel*>(QStringLiteral("Panel7"))->text();
            q.apr = dialog.findChild<QLabel*>(QStringLiteral("Panel9"))->text();
            q.balance = dialog.findChild<QLabel*>(QStringLiteral("Panel4"))->text();
            q.payment = dialog.findChild<QLabel*>(QStringLiteral("Panel5"))->text();
            // Taken before the answer so the QPointer can later show whether the question was
            // deleted once answered.
            q.instance = &dialog;
            m_questions << q;
            // An empty m_answerButton models closing the question without a button;
            // aPaymentAboveTheBalanceIsQuestioned expects that to leave the focus on the payment,
            // as Change Payment does.
            if (m_answerButton.isEmpty())
                dialog.reject(); // closed without a button
            else
                QTest::mouseClick(dialog.findChild<QPushButton*>(m_answerButton), Qt::LeftButton);
            // Read after the click, so it is whatever result the pressed button set on the
            // question.
            return dialog.result();
        });
    }

    void cleanup()
    {
        // The dialog goes first, so anything it does while being destroyed still finds a live
        // platform and is counted in the check on the next line.
        m_dialog.reset();
        // Fails with every unexpected platform call joined by semicolons, so a message or input
        // box no test asked for is named in the failure.
        QVERIFY2(m_platform->unexpected.isEmpty(), qPrintable(m_platform->unexpected.join(u"; "_s)));
        m_platform.reset();
    }

    // ---- Opening ------------------------------------------------------------------------

    void addOpensEmptyWithTheUsualCap()
    {
        // A previous showing for a loan must not leak into the next add.
        open(existing(u"Car loan"_s, 7, 9000, 300, 300, kind::LoanMortgage), u"Edit Creditor Information"_s);
        // Rejected without Execute, leaving the loan's cap and kind in the widgets; the add that
        // follows must reset all of them.
        m_dialog->reject();
        openForAdd();
        for (const char* name : {"EditName", "EditApr", "EditBal", "EditPmt"})
            QCOMPARE(edit(name)->text(), QString());
        // An add always starts the cap at 15.00, whatever the previous showing held.
        QCOMPARE(edit("EditCap")->text(), QStringLiteral("15.00"));
        QVERIFY(kindItem(0)->isChecked());
        QVERIFY(edit("EditCap")->isVisible());
        QVERIFY(label("LabelCap")->isVisible());
        // The name has the focus on opening, so typing can start at once.
        QCOMPARE(focused(), edit("EditName"));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Add Creditor Information"));
    }

    void editShowsTwoDecimalTexts()
    {
        // Values are written with two decimals and no grouping: 18.9 as 18.90 and 1234.5 as
        // 1234.50, unlike the question panels, which show $1,234.50.
        open(existing(u"Visa"_s, 18.9L, 1234.5L, 40, 15, kind::CreditCard), u"Edit Creditor Information"_s);
        QCOMPARE(edit("EditName")->text(), QStringLiteral("Visa"));
        // The name opens fully selected, so the first key replaces it.
        QCOMPARE(edit("EditName")->selectedText(), QStringLiteral("Visa"));
        QCOMPARE(edit("EditApr")->text(), QStringLiteral("18.90"));
        QCOMPARE(edit("EditBal")->text(), QStringLiteral("1234.50")); // no commas, no padding
        QCOMPARE(edit("EditPmt")->text(), QStringLiteral("40.00"));
        QCOMPARE(edit("EditCap")->text(), QStringLiteral("15.00"));
        QVERIFY(edit("EditCap")->isVisible());
    }

    void editingALoanHidesTheCapUntilTheKindChanges()
    {
        open(existing(u"Car loan"_s, 7, 9000, 300, 300, kind::LoanMortgage), u"Edit Creditor Information"_s);
        QVERIFY(kindItem(1)->isChecked());
        QVERIFY(!edit("EditCap")->isVisible());
        QVERIFY(!label("LabelCap")->isVisible());
        // Taken while the cap is hidden, to check that showing and hiding it does not resize the
        // dialog.
        const QSize size = m_dialog->size();

        // Switching this loan to Credit Card shows 15.00 rather than the stored 300, because the
        // creditor was a loan when the dialog opened.
        QTest::mouseClick(kindItem(0), Qt::LeftButton);
        QVERIFY(edit("EditCap")->isVisible());
        QCOMPARE(edit("EditCap")->text(), QStringLiteral("15.00"));
        QTest::mouseClick(kindItem(1), Qt::LeftButton);
        QVERIFY(!edit("EditCap")->isVisible());
        QCOMPARE(m_dialog->size(), size); // the dialog keeps its shape

        clickOk();
        QVERIFY(m_dialog->isHidden());
        // finishShowing gets the dialog's own result, as Execute would pass it; true means the
        // widget values were taken into fields().
        QVERIFY(m_dialog->finishShowing(m_dialog->result()));
        QCOMPARE(m_dialog->fields().kind, kind::LoanMortgage);
        QCOMPARE(static_cast<long double>(m_dialog->fields().cap), 300.0L); // cap = payment
    }

    void aCardKeepsItsCapWhenTheKindIsSwitchedBackAndForth()
    {
        // Only a creditor that was a loan on opening starts again from 15.00.
        open(existing(u"Visa"_s, 18, 1000, 40, 25, kind::CreditCard), u"Edit Creditor Information"_s);
        // Loan and back again: a creditor that opened as a card keeps the cap it opened with,
        // 25.00, not 15.00.
        QTest::mouseClick(kindItem(1), Qt::LeftButton);
        QTest::mouseClick(kindItem(0), Qt::LeftButton);
        QCOMPARE(edit("EditCap")->text(), QStringLiteral("25.00"));
    }

    // ---- Keys -----------------------------------------------------------------------------

    void keyFilters_data()
    {
        // Each row names the field, the keys typed into an emptied field, the text that must
        // remain and how many beeps the refused keys raise.
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");

        QTest::newRow("name takes every key") << "EditName"
                                              << "A&B co. 7"
                                              << "A&B co. 7" << 0;
        QTest::newRow("name takes Windows-1252 letters") << "EditName"
                                                         << "Café €"
                                                         << "Café €" << 0;
        // The two characters the code page lacks are dropped with one beep each; the letters
        // around them stay.
        QTest::newRow("name refuses what the code page lacks") << "EditName"
                                                               << "Ab\u65e5c\u0141"
                                                               << "Abc" << 2;
        // A leading blank is refused with a beep, so the name starts at its first visible
        // character.
        QTest::newRow("name never starts with a blank") << "EditName"
                                                        << " Visa"
                                                        << "Visa" << 1;
        // Fourteen keys: the first twelve are kept and the last two each beep.
        QTest::newRow("name stops at 12, with a beep for each key past it") << "EditName"
                                                                            << "ABCDEFGHIJKLMN"
                                                                            << "ABCDEFGHIJKL" << 2;
        QTest::newRow("rate with a point") << "EditApr"
                                           << "12.5"
                                           << "12.5" << 0;
        // A third whole digit is refused, so the rate holds at most two digits before the point.
        QTest::newRow("rate third whole digit") << "EditApr"
                                                << "123"
                                                << "12" << 1;
        // Only the 3 is refused; the point and the cents that follow it are still taken, giving
        // 12.75 with one beep.
        QTest::newRow("rate after the third digit") << "EditApr"
                                                    << "123.75"
                                                    << "12.75" << 1;
        // A second point is refused with a beep and the digit after it is kept.
        QTest::newRow("rate second point") << "EditApr"
                                           << "1.2.5"
                                           << "1.25" << 1;
        // Letters, signs and blanks are refused one beep each, four in all, leaving only the 9.
        QTest::newRow("rate letters and signs") << "EditApr"
                                                << "a-+ 9"
                                                << "9" << 4;
        // The sixth character is dropped without a beep, since the field's five-character limit
        // drops it silently (see rateFieldKeepsTwoWholeDigits).
        QTest::newRow("rate five at most") << "EditApr"
                                           << "12.345"
                                           << "12.34" << 0;
        QTest::newRow("balance digits and point") << "EditBal"
                                                  << "1234.56"
                                                  << "1234.56" << 0;
        QTest::newRow("balance second point") << "EditBal"
                                              << "12.3.4"
                                              << "12.34" << 1;
        QTest::newRow("balance minus") << "EditBal"
                                       << "-500"
                                       << "500" << 1;
        // The e of an exponent form is refused, so 1e3 cannot become a thousand; the digits on
        // both sides remain.
        QTest::newRow("balance exponent") << "EditBal"
                                          << "1e3"
                                          << "13" << 1;
        // Neither a dollar sign nor a thousands comma is taken; each beeps once.
        QTest::newRow("balance dollar and comma") << "EditBal"
                                                  << "$1,000"
                                                  << "1000" << 2;
        // The balance has no length limit while typing; amounts too large to keep are caught on
        // leaving, on Enter and on OK instead.
        QTest::newRow("balance no length limit") << "EditBal"
                                                 << "123456789012345678"
                                                 << "123456789012345678" << 0;
        QTest::newRow("payment blank") << "EditPmt"
                                       << "4 0"
                                       << "40" << 1;
        QTest::newRow("payment second point") << "EditPmt"
                                              << "..5"
                                              << ".5" << 1;
        // The cap filters keys like the other amounts, the letter beeping once.
        QTest::newRow("cap letter") << "EditCap"
                                    << "2x0"
                                    << "20" << 1;
        QTest::newRow("cap second point") << "EditCap"
                                          << "1.5."
                                          << "1.5" << 1;
    }

    void keyFilters()
    {
        QFETCH(QString, editName);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        openForAdd();
        // edit() takes a C string, so the fetched QString name is converted through Latin-1 for
        // the lookup.
        QLineEdit* target = edit(editName.toLatin1().constData());
        target->setFocus();
        // Cleared first so add-mode defaults, such as the cap's 15.00, do not count toward the
        // expected text.
        target->clear();
        type(target, keys);
        QCOMPARE(target->text(), text);
        QCOMPARE(this->beeps(), beeps);
        // Every beep the filters raise must use the standard sound.
        for (BeepSound sound : m_platform->beeps)
            QCOMPARE(sound, BeepSound::Standard);
    }

    // Editing keys pass the filter: "1234", Backspace gives "123", Left and Delete remove the 3 to
    // give "12", and Home then 9 gives "912", all without a beep.
    void backspaceAndTheArrowsStillWork()
    {
        openForAdd();
        QLineEdit* bal = edit("EditBal");
        bal->setFocus();
        type(bal, u"1234"_s);
        QTest::keyClick(bal, Qt::Key_Backspace);
        QTest::keyClick(bal, Qt::Key_Left);
        QTest::keyClick(bal, Qt::Key_Delete);
        QTest::keyClick(bal, Qt::Key_Home);
        type(bal, u"9"_s);
        QCOMPARE(bal->text(), QStringLiteral("912"));
        QCOMPARE(beeps(), 0);
    }

    // With "1.5" fully selected a point would replace it by a lone ".", yet the point already in
    // the text still counts and the key is refused with a beep.
    void aSelectedPointStillCounts()
    {
        openForAdd();
        QLineEdit* bal = edit("EditBal");
        bal->setFocus();
        type(bal, u"1.5"_s);
        bal->selectAll();
        type(bal, u"."_s);
        QCOMPARE(bal->text(), QStringLiteral("1.5"));
        QCOMPARE(beeps(), 1);
    }

    // A paste is judged as a whole for amounts but character by character for the name.
    void aPasteBringsInOnlyWhatTheFieldCanHold()
    {
        openForAdd();
        QLineEdit* bal = edit("EditBal");
        bal->setFocus();
        type(bal, u"12"_s);
        // The comma makes the whole paste unacceptable, so it is undone, leaving "12", with a
        // single beep.
        QApplication::clipboard()->setText(QStringLiteral("3,400"));
        QTest::keyClick(bal, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(bal->text(), QStringLiteral("12")); // undone
        QCOMPARE(beeps(), 1);
        QApplication::clipboard()->setText(QStringLiteral("34.5"));
        QTest::keyClick(bal, Qt::Key_V, Qt::ControlModifier);
        // An acceptable paste is inserted at the cursor: "12" then "34.5" gives "1234.5".
        QCOMPARE(bal->text(), QStringLiteral("1234.5"));

        QLineEdit* name = edit("EditName");
        name->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("B\u00e4nk \u0416"));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        // The name keeps the umlaut and drops only the Cyrillic letter; the paste beeps once,
        // bringing the total to two.
        QCOMPARE(name->text(), QStringLiteral("B\u00e4nk ")); // what a plan file holds is kept
        QCOMPARE(beeps(), 2);
    }

    // What the name cannot take is said under it, with a beep; what it can take is kept. The
    // hint goes when the field is left.
    void theNameSaysWhatItCannotKeep_data()
    {
        // Each row gives the text sent, whether it is pasted or typed, what the name must keep and
        // the hint that must appear beneath it.
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        // The same hint serves typing and pasting past twelve characters.
        const QString full = u"A creditor name keeps 12 characters."_s;
        QTest::newRow("typed past 12") << u"ABCDEFGHIJKLM"_s << false << u"ABCDEFGHIJKL"_s << full;
        // Only the first twelve pasted characters are kept: "Northwestern Mutual" becomes
        // "Northwestern".
        QTest::newRow("pasted past 12") << u"Northwestern Mutual"_s << true << u"Northwestern"_s << full;
        QTest::newRow("typed Chinese")
            << u"Bank \u4e2d"_s << false << u"Bank "_s << u"A plan file cannot keep \u4e2d in a name."_s;
        // Both characters are dropped from the middle, leaving the two blanks around them, and the
        // hint names them together.
        QTest::newRow("pasted Chinese") << u"Bank \u4e2d\u56fd Visa"_s << true << u"Bank  Visa"_s
                                        << u"A plan file cannot keep \u4e2d\u56fd in a name."_s;
    }
    void theNameSaysWhatItCannotKeep()
    {
        QFETCH(QString, input);
        QFETCH(bool, pasted);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        openForAdd();
        QLineEdit* name = edit("EditName");
        auto* shown = m_dialog->findChild<QLabel*>(u"lblNameHint"_s);
        QVERIFY(shown);
        name->setFocus();
        QVERIFY(!shown->isVisible());
        if (pasted) {
            QApplication::clipboard()->setText(input);
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        } else {
            type(name, input);
        }
        QCOMPARE(name->text(), text);
        // At least one beep: typing past twelve beeps once per extra key, so the exact count
        // differs between rows.
        QVERIFY(beeps() >= 1);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), hint);
        QVERIFY(shown->y() >= name->y() + name->height()); // under the field
        // The hint is also the field's accessible description, so a screen reader gives the same
        // reason.
        QCOMPARE(name->accessibleDescription(), hint);
        edit("EditApr")->setFocus();
        QVERIFY(!shown->isVisible());
        // Leaving the field trims the ends only: "Bank " becomes "Bank", while the double blank
        // inside "Bank  Visa" stays.
        QCOMPARE(name->text(), text.trimmed());
    }

    void rateFieldKeepsTwoWholeDigits()
    {
        openForAdd();
        QLineEdit* apr = edit("EditApr");
        apr->setFocus();
        type(apr, u"12"_s);
        // Without a point the field holds three characters: two digits plus room for a point.
        QCOMPARE(apr->maxLength(), 3);
        QCOMPARE(apr->cursorPosition(), 2);
        type(apr, u"."_s);
        // After the point the limit rises to five, room for two digits, the point and two
        // decimals.
        QCOMPARE(apr->maxLength(), 5);
        type(apr, u"75"_s);
        QCOMPARE(apr->text(), QStringLiteral("12.75"));
        // Taking the point out must not leave a rate of 1275.
        apr->setCursorPosition(3);
        // Removing the point from "12.75" with the cursor after it would read 1275, so the text
        // drops back to "12", the limit to three and the cursor to 2, with one beep.
        QTest::keyClick(apr, Qt::Key_Backspace);
        QCOMPARE(apr->text(), QStringLiteral("12"));
        QCOMPARE(apr->maxLength(), 3);
        QCOMPARE(apr->cursorPosition(), 2);
        QCOMPARE(beeps(), 1);
    }

    void enterMovesOnAndEscapeRestores()
    {
        openForAdd();
        QLineEdit* name = edit("EditName");
        type(name, u"Visa"_s);
        // Return accepts the name and moves to the rate without closing the dialog.
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(focused(), edit("EditApr"));
        QVERIFY(m_dialog->isVisible()); // Enter never presses OK

        // Key events go straight to the widget, so the name takes them even though the rate now
        // has the focus.
        type(name, u"XX"_s);
        // The first Escape goes back to the text accepted by the last Return, "Visa", and selects
        // it.
        QTest::keyClick(name, Qt::Key_Escape);
        QCOMPARE(name->text(), QStringLiteral("Visa"));
        QCOMPARE(name->selectedText(), QStringLiteral("Visa"));
        QVERIFY(m_dialog->isVisible()); // the first Esc takes back what was typed

        // Enter from the keypad moves on as Return does, down to the cap.
        const std::pair<const char*, const char*> chain[] = {
            {"EditApr", "EditBal"}, {"EditBal", "EditPmt"}, {"EditPmt", "EditCap"}};
        for (const auto& [from, to] : chain) {
            edit(from)->setFocus();
            QTest::keyClick(edit(from), Qt::Key_Enter);
            QCOMPARE(focused(), edit(to));
        }
        // With nothing to take back, Esc cancels.
        name->setFocus();
        // Nothing was typed since the last restore, so this Escape cancels the dialog.
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    }

    // Enter on the last field presses OK: the cap, or the payment where there is no cap.
    void enterOnTheLastFieldPressesOk_data()
    {
        QTest::addColumn<int>("kindRow");
        QTest::addColumn<QString>("last");
        QTest::newRow("with a cap") << 0 << u"EditCap"_s;
        QTest::newRow("without a cap") << 1 << u"EditPmt"_s;
    }
    void enterOnTheLastFieldPressesOk()
    {
        QFETCH(int, kindRow);
        QFETCH(QString, last);
        openForAdd();
        // The kind is chosen first, because it decides whether the cap field exists and so which
        // field is the last.
        QTest::mouseClick(kindItem(kindRow), Qt::LeftButton);
        const std::pair<const char*, QString> steps[] = {{"EditName", u"Visa"_s},
                                                         {"EditApr", u"18.9"_s},
                                                         {"EditBal", u"1000"_s},
                                                         {"EditPmt", u"40"_s},
                                                         {"EditCap", u"15"_s}};
        edit("EditName")->setFocus();
        for (const auto& [name, text] : steps) {
            // The dialog must still be open before each field; if an earlier Enter pressed OK, the
            // row name in the failure says which field was reached.
            QVERIFY2(m_dialog->isVisible(), name);
            QCOMPARE(focused(), edit(name));
            type(edit(name), text);
            QTest::keyClick(edit(name), Qt::Key_Return);
            // Stops after the last field, so for a loan the hidden cap is never typed into.
            if (last == QLatin1String(name))
                break;
        }
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }

    void escapeRestoresTheTextOfTheLastLeavingOrEnter()
    {
        openForAdd();
        QLineEdit* bal = edit("EditBal");
        bal->setFocus();
        type(bal, u"250"_s);
        // Leaving formats 250 as 250.00, and that becomes the text a later Escape returns to.
        edit("EditPmt")->setFocus(); // leaving normalises and accepts
        QCOMPARE(bal->text(), QStringLiteral("250.00"));
        bal->setFocus();
        bal->selectAll();
        type(bal, u"999"_s);
        QTest::keyClick(bal, Qt::Key_Escape);
        QCOMPARE(bal->text(), QStringLiteral("250.00"));

        // In edit mode the opening text is the last accepted one.
        m_dialog->reject();
        // The edit-mode rate opens as 18.90, and Escape with nothing else accepted returns to it.
        open(existing(u"Visa"_s, 18.9L, 1000, 40, 15, kind::CreditCard), u"Edit Creditor Information"_s);
        QLineEdit* apr = edit("EditApr");
        apr->setFocus();
        apr->selectAll();
        type(apr, u"9"_s);
        QTest::keyClick(apr, Qt::Key_Escape);
        QCOMPARE(apr->text(), QStringLiteral("18.90"));
    }

    // ---- Leaving a field -----------------------------------------------------------------

    void leavingAFieldNormalisesIt_data()
    {
        // Each row gives a field, the text typed into it after clearing and the text it must hold
        // once left.
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");

        QTest::newRow("name trailing blanks") << "EditName"
                                              << "Visa   "
                                              << "Visa";
        // Only trailing blanks go; the blank between words stays.
        QTest::newRow("name inner blanks") << "EditName"
                                           << "A B  "
                                           << "A B";
        QTest::newRow("rate 12.5") << "EditApr"
                                   << "12.5"
                                   << "12.50";
        // An empty amount reads 0.00 once left; a lone point does the same.
        QTest::newRow("rate empty") << "EditApr"
                                    << ""
                                    << "0.00";
        QTest::newRow("rate point") << "EditApr"
                                    << "."
                                    << "0.00";
        // Rounded to two decimals: 9.999 becomes 10.00, carrying into the whole part.
        QTest::newRow("rate 9.999") << "EditApr"
                                    << "9.999"
                                    << "10.00";
        QTest::newRow("balance 1234.5") << "EditBal"
                                        << "1234.5"
                                        << "1234.50";
        // A half cent is rounded to even: 0.125 gives 0.12, not 0.13.
        QTest::newRow("balance half cent to even") << "EditBal"
                                                   << "0.125"
                                                   << "0.12";
        QTest::newRow("balance empty") << "EditBal"
                                       << ""
                                       << "0.00";
        QTest::newRow("payment .5") << "EditPmt"
                                    << ".5"
                                    << "0.50";
        // 12.346 rounds up to 12.35 in the cap as in any amount.
        QTest::newRow("cap 12.346") << "EditCap"
                                    << "12.346"
                                    << "12.35";
    }

    void leavingAFieldNormalisesIt()
    {
        QFETCH(QString, editName);
        QFETCH(QString, typed);
        QFETCH(QString, left);
        openForAdd();
        QLineEdit* target = edit(editName.toLatin1().constData());
        target->setFocus();
        target->clear();
        type(target, typed);
        // Clicking Credit Card takes the focus, which is what triggers the normalising; it also
        // keeps the cap field visible in add mode.
        QTest::mouseClick(kindItem(0), Qt::LeftButton); // the focus moves to the kind buttons
        QCOMPARE(target->text(), left);
        QCOMPARE(beeps(), 0);
        // None of these rows is large enough or small enough to raise a message.
        QVERIFY(m_platform->messages.empty());
    }

    void aCapBelowTenIsRaisedWithTheNotice()
    {
        openForAdd();
        QLineEdit* cap = edit("EditCap");
        cap->setFocus();
        cap->selectAll();
        type(cap, u"5"_s);
        // The cap notice is a message box, so its answer is queued before the focus leaves.
        m_platform->messageAnswers.push_back(MessageAnswer::Ok);
        edit("EditName")->setFocus();
        QCOMPARE(cap->text(), QStringLiteral("10.00"));
        // The beep comes before the notice, whose full text is CapNotice with its leading and
        // trailing newlines.
        QCOMPARE(m_platform->log, QStringList({u"beep"_s, u"message: "_s + CapNotice}));
        QCOMPARE(m_platform->messages.at(0).kind, MessageKind::Warning);
        QCOMPARE(m_platform->messages.at(0).buttons, MessageButtons::Ok);
        // The focus is put back in the cap with the raised 10.00 selected, so the user can type a
        // new value at once.
        QCOMPARE(focused(), cap); // back in the cap field
        QCOMPARE(cap->selectedText(), QStringLiteral("10.00"));
        QTest::keyClick(cap, Qt::Key_Escape);
        QCOMPARE(cap->text(), QStringLiteral("10.00")); // the raised cap is the accepted one
    }

    void leavingTowardsCancelSkipsTheNormalisation_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("keyboard") << false;
    }

    void leavingTowardsCancelSkipsTheNormalisation()
    {
        QFETCH(bool, byMouse);
        CreditorFields before = existing(u"Visa"_s, 18, 1000, 40, 15, kind::CreditCard);
        open(before, u"Edit Creditor Information"_s);
        QLineEdit* cap = edit("EditCap");
        cap->setFocus();
        cap->selectAll();
        type(cap, u"5"_s);
        QPushButton* cancel = button("CancelBtn");
        if (byMouse) {
            // Clicking Cancel does not check the cap: no notice, the dialog is rejected and the
            // stored cap stays 15.
            QTest::mouseClick(cancel, Qt::LeftButton);
            QVERIFY(m_dialog->isHidden());
            QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
            QVERIFY(!m_dialog->finishShowing(m_dialog->result()));
            QCOMPARE(static_cast<long double>(m_dialog->fields().cap), 15.0L);
        } else {
            // Focusing Cancel by Tab also skips the check, leaving the typed 5 in the cap.
            cancel->setFocus(Qt::TabFocusReason);
            QCOMPARE(focused(), cancel);
            QCOMPARE(cap->text(), QStringLiteral("5"));
        }
        QVERIFY(m_platform->log.isEmpty()); // no notice, no beep
    }

    void cancelThroughExecuteLeavesTheFields()
    {
        CreditorFields before = existing(u"Visa"_s, 18, 1000, 40, 25, kind::CreditCard);
        m_dialog->setFields(before);
        // Replaces the modal loop Execute would run; Execute then works on the result this runner
        // returns.
        m_dialog->setModalRunner([this](QDialog& dialog) {
            dialog.show();
            edit("EditName")->selectAll();
            type(edit("EditName"), u"Other"_s);
            edit("EditBal")->setFocus();
            type(edit("EditBal"), u"77"_s);
            QTest::mouseClick(button("CancelBtn"), Qt::LeftButton);
            return dialog.result();
        });
        // A cancelled Execute returns false and leaves fields() as they were set, despite the name
        // and balance typed in the dialog.
        QVERIFY(!m_dialog->Execute());
        QCOMPARE(m_dialog->fields().name, QStringLiteral("Visa"));
        QCOMPARE(static_cast<long double>(m_dialog->fields().balance), 1000.0L);
    }

    void labelsFocusTheirFields()
    {
        open(existing(u"Visa"_s, 18, 1000, 40, 25, kind::CreditCard), u"Edit Creditor Information"_s);
        const std::pair<const char*, const char*> pairs[] = {{"LabelApr", "EditApr"},
                                                             {"LabelBal", "EditBal"},
                                                             {"LabelPmt", "EditPmt"},
                                                             {"LabelCap", "EditCap"},
                                                             {"LabelName", "EditName"}};
        // Clicking each label focuses its field with all its text selected, and the label's text
        // is the field's accessible name.
        for (const auto& [labelName, editName] : pairs) {
            QTest::mouseClick(label(labelName), Qt::LeftButton);
            QCOMPARE(focused(), edit(editName));
            QCOMPARE(edit(editName)->selectedText(), edit(editName)->text());
            QCOMPARE(edit(editName)->accessibleName(), label(labelName)->text());
        }
    }

    // ---- Numbers too large to keep ---------------------------------------------------------

    void aBalanceTooLargeIsRefusedAndTheFieldKeepsItsText()
    {
        open(existing(u"Visa"_s, 18, 1000, 40, 25, kind::CreditCard), u"Edit Creditor Information"_s);
        QLineEdit* bal = edit("EditBal");
        bal->setFocus();
        bal->selectAll();
        // A 1 followed by 44 zeros, entered over the selected 1000.00.
        type(bal, QStringLiteral("1") + QString(44, QLatin1Char('0')));
        m_platform->messageAnswers.push_back(MessageAnswer::Ok);
        // Enter refuses the amount with one Error box; the field returns to its last accepted text
        // and keeps the focus.
        QTest::keyClick(bal, Qt::Key_Return); // Enter does not accept it
        QCOMPARE(bal->text(), QStringLiteral("1000.00"));
        QCOMPARE(focused(), bal);
        QCOMPARE(m_platform->messages.size(), size_t(1));
        QCOMPARE(m_platform->messages.at(0).text, TooLarge);
        QCOMPARE(m_platform->messages.at(0).kind, MessageKind::Error);

        // Nor does leaving the field, nor OK.
        type(bal, QStringLiteral("9") + QString(40, QLatin1Char('9')));
        m_platform->messageAnswers.push_back(MessageAnswer::Ok);
        edit("EditPmt")->setFocus();
        QCOMPARE(bal->text(), QStringLiteral("1000.00"));
        QCOMPARE(m_platform->messages.size(), size_t(2));

        // A drag off Cancel leaves the field as typed; OK still refuses it.
        bal->setFocus();
        type(bal, QString(45, QLatin1Char('9')));
        // Focusing Cancel leaves the typed text unchecked; OK still checks it, raising the third
        // message, restoring 1000.00 and keeping the dialog open.
        button("CancelBtn")->setFocus();
        m_platform->messageAnswers.push_back(MessageAnswer::Ok);
        clickOk();
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(bal->text(), QStringLiteral("1000.00"));
        QCOMPARE(m_platform->messages.size(), size_t(3));
    }

    void tabOutOfATooLargeAmountRefusesItAsOkDoes_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("balance, 45 digits") << QByteArray("EditBal") << QString(45, QLatin1Char('9'));
        QTest::newRow("balance, 40 digits and cents")
            << QByteArray("EditBal") << QString(40, QLatin1Char('1')) + u".25"_s;
        QTest::newRow("payment, 45 digits") << QByteArray("EditPmt") << QString(45, QLatin1Char('9'));
        QTest::newRow("cap, 45 digits") << QByteArray("EditCap") << QString(45, QLatin1Char('9'));
    }

    void tabOutOfATooLargeAmountRefusesItAsOkDoes()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, typed);
        open(existing(u"Visa"_s, 18, 1000, 40, 25, kind::CreditCard), u"Edit Creditor Information"_s);
        QLineEdit* amount = edit(field.constData());
        // The field's text on opening, such as 1000.00 for the balance, which the refused amount
        // must give way to.
        const QString before = amount->text();
        amount->setFocus();
        amount->selectAll();
        type(amount, typed);
        m_platform->messageAnswers.push_back(MessageAnswer::Ok);
        // Tab out runs the same refusal as OK: a beep, the too-large message, the old text
        // restored, focused and selected.
        QTest::keyClick(amount, Qt::Key_Tab);
        QCOMPARE(m_platform->log, QStringList({u"beep"_s, u"message: "_s + TooLarge}));
        QCOMPARE(amount->text(), before);
        QCOMPARE(focused(), amount);
        QCOMPARE(amount->selectedText(), before);
    }

    void anInputBoxAnswerTooLargeIsRefused()
    {
        openForAdd();
        fill(u"Visa"_s, u"18"_s, u"0"_s, u"40"_s);
        // An input box answer does not pass through the key filter, so an exponent form reaches
        // the size check and is refused there.
        m_platform->inputAnswers.push_back(QStringLiteral("1e39"));
        m_platform->messageAnswers.push_back(MessageAnswer::Ok);
        clickOk();
        QCOMPARE(m_platform->log,
                 QStringList({u"beep"_s, u"input: Balance Error"_s, u"beep"_s, u"message: "_s + TooLarge}));
        // The refused answer leaves the balance at 0.00 with the focus on it, and the dialog stays
        // open.
        QCOMPARE(edit("EditBal")->text(), QStringLiteral("0.00"));
        QCOMPARE(focused(), edit("EditBal"));
        QVERIFY(m_dialog->isVisible());
    }

    // ---- OK --------------------------------------------------------------------------------

    void aBlankNameIsAskedFor()
    {
        openForAdd();
        fill(u""_s, u"18"_s, u"0"_s, u"0"_s);
        // The answer is trimmed and cut to twelve characters: "American Express Gold" becomes
        // "American Exp".
        m_platform->inputAnswers.push_back(QStringLiteral("   American Express Gold  "));
        clickOk();
        // Only the name is asked; the zero balance waits for the next OK.
        QCOMPARE(m_platform->log, QStringList({u"beep"_s, u"input: Creditor Name Error"_s}));
        QCOMPARE(m_platform->inputs.at(0).prompt,
                 QStringLiteral("The Creditor Name can not be blank.\n\nPlease enter a Creditor Name."));
        // The input box starts empty rather than with the blank name.
        QCOMPARE(m_platform->inputs.at(0).initialText, QString());
        QCOMPARE(edit("EditName")->text(), QStringLiteral("American Exp"));
        QCOMPARE(focused(), edit("EditName"));
        QVERIFY(m_dialog->isVisible());
    }

    void aCancelledNameBoxLeavesTheNameBlank()
    {
        openForAdd();
        fill(u""_s, u"18"_s, u"1000"_s, u"40"_s);
        // A cancelled input box: the name stays blank and the dialog stays open.
        m_platform->inputAnswers.push_back(std::nullopt);
        clickOk();
        QCOMPARE(edit("EditName")->text(), QString());
        QVERIFY(m_dialog->isVisible());
        // An answer the code page cannot hold keeps what it can.
        m_platform->inputAnswers.push_back(QStringLiteral("Bank \u65e5\u672c"));
        clickOk();
        // Characters the code page lacks are dropped from the answer and the trailing blank left
        // behind is trimmed, giving "Bank".
        QCOMPARE(edit("EditName")->text(), QStringLiteral("Bank"));
    }

    void zeroBalanceAndPaymentAreAskedForInTurn()
    {
        openForAdd();
        fill(u"Visa"_s, u"18"_s, u""_s, u""_s);
        // Only the balance is asked for on this OK; the zero payment waits for the next one.
        m_platform->inputAnswers.push_back(QStringLiteral("400"));
        clickOk();
        QCOMPARE(m_platform->log, QStringList({u"beep"_s, u"input: Balance Error"_s}));
        QCOMPARE(m_platform->inputs.at(0).prompt,
                 QStringLiteral("The Balance must be greater than $0.00.\n\nPlease enter a new balance."));
        QCOMPARE(edit("EditBal")->text(), QStringLiteral("400.00"));
        QCOMPARE(edit("EditPmt")->text(), QStringLiteral("0.00")); // an empty field reads 0.00
        QCOMPARE(focused(), edit("EditBal"));

        m_platform->clearRecords();
        // A negative answer is not taken: the payment stays 0.00 and keeps the focus, with no
        // second prompt.
        m_platform->inputAnswers.push_back(QStringLiteral("-25.555")); // no payment below zero
        clickOk();
        QCOMPARE(m_platform->log, QStringList({u"beep"_s, u"input: Payment Error"_s}));
        QCOMPARE(m_platform->inputs.at(0).prompt,
                 QStringLiteral("The Payment must be greater than $0.00.\n\nPlease enter a new Payment."));
        QCOMPARE(edit("EditPmt")->text(), QStringLiteral("0.00"));
        QCOMPARE(focused(), edit("EditPmt"));

        m_platform->clearRecords();
        m_platform->inputAnswers.push_back(QStringLiteral("25.556"));
        clickOk();
        // The answer is rounded to two decimals, 25.556 to 25.56, but the dialog needs another OK
        // to close.
        QCOMPARE(edit("EditPmt")->text(), QStringLiteral("25.56"));
        QVERIFY(m_dialog->isVisible());
        clickOk();
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }

    void anEmptyRateIsWrittenAsZero()
    {
        openForAdd();
        fill(u"Visa"_s, u""_s, u"1000"_s, u"50"_s);
        // fill's Enter would already have turned the empty rate into 0.00, so it is cleared again
        // to test the empty text at OK.
        edit("EditApr")->clear(); // as if never entered
        clickOk();
        QCOMPARE(edit("EditApr")->text(), QStringLiteral("0.00"));
        QVERIFY(m_dialog->isHidden());
        QVERIFY(m_dialog->finishShowing(m_dialog->result()));
        QCOMPARE(static_cast<long double>(m_dialog->fields().apr), 0.0L);
    }

    void aPaymentTooLowIsAdjusted_data()
    {
        QTest::addColumn<QString>("apr");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("payment");
        // An empty adjusted column means the payment is enough and OK closes the dialog at once.
        QTest::addColumn<QString>("adjusted"); // empty: accepted at once

        // Every row agrees with a floor of one month's interest plus 1.00: 1000 × 18 % / 12 =
        // 15.00, so 16.00; at rate 0 the floor is 1.00.
        QTest::newRow("1000 at 18 % paying 10") << "18"
                                                << "1000"
                                                << "10"
                                                << "16.00";
        QTest::newRow("1000 at 18 % paying 16") << "18"
                                                << "1000"
                                                << "16"
                                                << "";
        QTest::newRow("1000 at 18 % paying 15.99") << "18"
                                                   << "1000"
                                                   << "15.99"
                                                   << "16.00";
        QTest::newRow("rate 0 paying 0.50") << "0"
                                            << "1000"
                                            << ".5"
                                            << "1.00";
        QTest::newRow("rate 0 paying 1.00") << "0"
                                            << "1000"
                                            << "1"
                                            << "";
    }

    void aPaymentTooLowIsAdjusted()
    {
        QFETCH(QString, apr);
        QFETCH(QString, balance);
        QFETCH(QString, payment);
        QFETCH(QString, adjusted);
        openForAdd();
        fill(u"Visa"_s, apr, balance, payment);
        // Read after fill, so the message quotes the normalised text, such as 10.00 or 15.99.
        const QString shown = edit("EditPmt")->text();
        // Queued only when a message is due, so an unexpected message has no answer waiting.
        if (!adjusted.isEmpty())
            m_platform->messageAnswers.push_back(MessageAnswer::Ok);
        clickOk();
        if (adjusted.isEmpty()) {
            QVERIFY(m_dialog->isHidden());
            QVERIFY(m_platform->log.isEmpty());
            return;
        }
        // Exactly a beep and the message; the full text is compared on the following lines.
        QCOMPARE(m_platform->log.size(), 2);
        QCOMPARE(m_platform->log.at(0), QStringLiteral("beep"));
        QCOMPARE(m_platform->messages.at(0).text,
                 u"There's a problem with the payment you entered.\n\n$"_s + shown +
                     " is too low and will never pay off this debt.  It will automatically be "
                     u"adjusted to $"_s +
                     adjusted + u"."_s);
        QCOMPARE(m_platform->messages.at(0).kind, MessageKind::Error);
        QCOMPARE(m_platform->messages.at(0).buttons, MessageButtons::Ok);
        QCOMPARE(edit("EditPmt")->text(), adjusted);
        QCOMPARE(focused(), edit("EditPmt"));
        QCOMPARE(edit("EditPmt")->selectedText(), adjusted);
        QVERIFY(m_dialog->isVisible());

        // The adjusted payment now passes, so the second OK closes the dialog.
        clickOk(); // pressed again, the adjusted payment is taken
        QVERIFY(m_dialog->isHidden());
        QVERIFY(m_dialog->finishShowing(m_dialog->result()));
        // The stored payment written back as two-decimal Latin-1 text must match the adjusted text
        // shown.
        QCOMPARE(QString::fromLatin1(TwoDecimalText(m_dialog->fields().payment)), adjusted);
    }

    void aPaymentAboveTheBalanceIsQuestioned_data()
    {
        // Each row presses a question button or closes the question, and says whether the entry is
        // accepted and which field gets the focus otherwise.
        QTest::addColumn<QString>("answer"); // the button pressed; empty: closed without one
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("focusedEdit");

        QTest::newRow("This is Correct") << "Button1" << true << "";
        QTest::newRow("Change Balance") << "Button2" << false << "EditBal";
        QTest::newRow("Change Payment") << "Button3" << false << "EditPmt";
        QTest::newRow("closed without a button") << "" << false << "EditPmt";
    }

    void aPaymentAboveTheBalanceIsQuestioned()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        QFETCH(QString, focusedEdit);
        openForAdd();
        // A payment of 500 on a balance of 400 raises the question.
        fill(u"Visa"_s, u"18.9"_s, u"400"_s, u"500"_s);
        m_answerButton = answer;
        clickOk();
        QCOMPARE(m_questions.size(), 1);
        const Question& q = m_questions.at(0);
        QCOMPARE(q.caption, QStringLiteral("Verify Large Payment"));
        QCOMPARE(q.creditor, QStringLiteral("Visa"));
        // The rate panel begins with a blank and ends with a percent sign.
        QCOMPARE(q.apr, QStringLiteral(" 18.90%"));
        QCOMPARE(q.balance, QStringLiteral("$400.00"));
        QCOMPARE(q.payment, QStringLiteral("$500.00"));
        QCOMPARE(q.beepsOnOpening, 1);
        QVERIFY(q.instance.isNull()); // destroyed once answered
        // Only This is Correct closes the entry dialog; the other answers leave it open.
        QCOMPARE(m_dialog->isHidden(), accepted);
        if (!accepted)
            QCOMPARE(focused(), edit(focusedEdit.toLatin1().constData()));
    }

    void eachQuestionIsAFreshDialog()
    {
        openForAdd();
        fill(u"Visa"_s, u"18"_s, u"400"_s, u"500"_s);
        // Change Balance keeps the entry dialog open, so the second OK asks again.
        m_answerButton = QStringLiteral("Button2");
        clickOk();
        clickOk();
        QCOMPARE(m_questions.size(), 2);
        QVERIFY(m_questions.at(0).instance.isNull());
        QVERIFY(m_questions.at(1).instance.isNull());
        // Neither question remains as a child of the entry dialog after being answered.
        QVERIFY(m_dialog->findChildren<TLargePayment*>().isEmpty());
        // The second question beeps on opening just as the first did.
        QCOMPARE(m_questions.at(1).beepsOnOpening, 1);
    }

    void aPaymentEqualToTheBalanceIsNotQuestioned()
    {
        openForAdd();
        // A payment equal to the balance passes without a question; only a larger one is
        // questioned.
        fill(u"Visa"_s, u"18"_s, u"400"_s, u"400.00"_s);
        clickOk();
        QVERIFY(m_questions.isEmpty());
        QVERIFY(m_dialog->isHidden());
    }

    void theQuestionPanelsShowLargeAmountsWithCommas()
    {
        openForAdd();
        // The eleven-character name fits the twelve-character limit, angle brackets included.
        fill(u"<b>Bank</b>"_s, u"9.5"_s, u"1234.5"_s, u"12345.67"_s);
        m_answerButton = QStringLiteral("Button3");
        clickOk();
        QCOMPARE(m_questions.at(0).creditor, QStringLiteral("<b>Bank</b>")); // shown as typed
        QCOMPARE(m_questions.at(0).apr, QStringLiteral(" 9.50%"));
        // The question panels group thousands with commas and prefix a dollar sign, unlike the
        // entry fields.
        QCOMPARE(m_questions.at(0).balance, QStringLiteral("$1,234.50"));
        QCOMPARE(m_questions.at(0).payment, QStringLiteral("$12,345.67"));
    }

    void executeHandsTheValuesBack()
    {
        m_dialog->setFields(CreditorFields{});
        m_dialog->setModalRunner([this](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            // An inactive window returns Rejected, so Execute fails the QVERIFY below instead of
            // typing into a window without the focus.
            if (!QTest::qWaitForWindowActive(&dialog))
                return int(QDialog::Rejected);
            fill(u"Mastercard"_s, u"21.5"_s, u"2500"_s, u"75"_s);
            edit("EditCap")->setFocus();
            edit("EditCap")->selectAll();
            type(edit("EditCap"), u"20"_s);
            clickOk();
            return dialog.result();
        });
        QVERIFY(m_dialog->Execute());
        const CreditorFields& v = m_dialog->fields();
        QCOMPARE(v.name, QStringLiteral("Mastercard"));
        // The expected rate goes through Real6 first, so both sides carry the same conversion.
        QCOMPARE(static_cast<long double>(v.apr), static_cast<long double>(Real6(21.5L)));
        QCOMPARE(static_cast<long double>(v.balance), 2500.0L);
        QCOMPARE(static_cast<long double>(v.payment), 75.0L);
        QCOMPARE(static_cast<long double>(v.cap), 20.0L);
        QCOMPARE(v.kind, kind::CreditCard);
    }

    void helpOpensThePaymentCapTopic()
    {
        openForAdd();
        QTest::mouseClick(button("HelpBtn"), Qt::LeftButton);
        // The help button opens the PaymentCap topic.
        QCOMPARE(m_platform->helpStrings, QStringList({u"PaymentCap"_s}));
        // F1 from a field opens it too, as in every window, and leaves the dialog open.
        QTest::keyClick(focused(), Qt::Key_F1);
        QCOMPARE(m_platform->helpStrings, QStringList({u"PaymentCap"_s, u"PaymentCap"_s}));
        QVERIFY(m_dialog->isVisible());
    }

    void theKindButtonsReachOkAndCancelByKeyboard()
    {
        // The buttons are no tab stops; from the kind buttons Enter presses OK and Esc Cancel.
        openForAdd();
        fill(u"Visa"_s, u"18"_s, u"1000"_s, u"40"_s);
        // Tab from the cap skips the buttons and lands on the checked Credit Card.
        QTest::keyClick(edit("EditCap"), Qt::Key_Tab);
        QCOMPARE(focused(), kindItem(0));
        // Return on a kind button presses OK, closing and accepting the dialog.
        QTest::keyClick(kindItem(0), Qt::Key_Return);
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));

        openForAdd();
        // Backtab from the name wraps round to a kind button.
        QTest::keyClick(edit("EditName"), Qt::Key_Backtab);
        QVERIFY(qobject_cast<QRadioButton*>(focused()));
        // Escape on a kind button cancels the dialog.
        QTest::keyClick(focused(), Qt::Key_Escape);
        QVERIFY(m_dialog->isHidden());
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    }

    // ---- Alt keys -----------------------------------------------------------------------

    void altLettersNeverTypeText()
    {
        open(existing(u"Visa"_s, 18, 1000, 40, 25, kind::CreditCard), u"Edit Creditor Information"_s);
        // The check runs on every field, so none of them passes Alt-modified keys into its text.
        for (const char* name : {"EditName", "EditApr", "EditBal", "EditPmt", "EditCap"}) {
            QLineEdit* field = edit(name);
            field->setFocus();
            field->selectAll();
            const QString before = field->text();
            // Letters without a button, a digit and a point: none of them reaches the text.
            for (const auto& [key, text] : {std::pair{Qt::Key_X, u"x"_s}, std::pair{Qt::Key_Z, u"z"_s},
                                            std::pair{Qt::Key_5, u"5"_s}, std::pair{Qt::Key_Period, u"."_s}})
                QTest::sendKeyEvent(QTest::Click, field, key, text, Qt::AltModifier);
            QCOMPARE(field->text(), before);
            QVERIFY(m_dialog->isVisible());
        }
        // Nor does any Alt key beep or raise a message.
        QVERIFY(m_platform->log.isEmpty());
    }

    void buttonMnemonicsActAsClicks_data()
    {
        // Each row gives the Alt letter, whether the dialog is accepted, the cap it hands back and
        // the expected prefixes of the platform log.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("cap"); // the payment cap as the dialog hands it back
        QTest::addColumn<QStringList>("log");
        // OK takes the focus first, as a click does: the cap left at 5 is raised, with the notice.
        QTest::newRow("Alt+O") << int(Qt::Key_O) << true << u"10"_s
                               << QStringList(
                                      {u"beep"_s, u"message: \nThis is used for credit cards only."_s});
        // Cancel leaves the field as typed and the creditor as it was.
        QTest::newRow("Alt+C") << int(Qt::Key_C) << false << u"25"_s << QStringList();
        // Help also takes the focus first, so the cap is raised with the notice before the topic
        // opens, and the dialog stays open.
        QTest::newRow("Alt+H") << int(Qt::Key_H) << false << u"25"_s
                               << QStringList({u"beep"_s, u"message: \nThis is used for credit cards only."_s,
                                               u"help: PaymentCap"_s});
    }

    void buttonMnemonicsActAsClicks()
    {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        QFETCH(QString, cap);
        QFETCH(QStringList, log);
        // The mnemonics are checked first, so the letters the rows send are known to belong to
        // these buttons.
        QCOMPARE(button("OKBtn")->text(), QStringLiteral("&OK"));
        QCOMPARE(button("CancelBtn")->text(), QStringLiteral("&Cancel"));
        QCOMPARE(button("HelpBtn")->text(), QStringLiteral("&Help"));

        open(existing(u"Visa"_s, 18, 1000, 40, 25, kind::CreditCard), u"Edit Creditor Information"_s);
        QLineEdit* capField = edit("EditCap");
        capField->setFocus();
        capField->selectAll();
        type(capField, u"5"_s);
        // Only rows that expect the notice queue an answer for it.
        if (!log.isEmpty())
            m_platform->messageAnswers.push_back(MessageAnswer::Ok);
        QTest::keyClick(capField, Qt::Key(key), Qt::AltModifier);

        // Only Alt+H leaves the dialog open.
        QCOMPARE(m_dialog->isVisible(), key == Qt::Key_H);
        // For Alt+H the dialog has not finished, so its result is not Accepted and finishShowing
        // reports false.
        QCOMPARE(m_dialog->finishShowing(m_dialog->result()), accepted);
        if (key == Qt::Key_H)
            QCOMPARE(capField->text(), QStringLiteral("10.00"));
        else
            QCOMPARE(static_cast<long double>(m_dialog->fields().cap), cap.toDouble());
        // Each line of the log begins as expected (the cap notice is long).
        QCOMPARE(m_platform->log.size(), log.size());
        // Each log entry is compared by prefix, since only the opening of the long cap notice is
        // listed in the rows.
        for (qsizetype i = 0; i < log.size(); ++i)
            QVERIFY2(m_platform->log.at(i).startsWith(log.at(i)), qPrintable(m_platform->log.at(i)));
    }

    void tabReachesTheCheckedKind()
    {
        // The arrows on the kind buttons leave Tab on the button they moved to; the next
        // showing checks Credit Card again, and Tab must land on it, not on Loan/Mortgage.
        openForAdd();
        fill(u"Car"_s, u"6"_s, u"9000"_s, u"300"_s);
        QTest::keyClick(edit("EditCap"), Qt::Key_Tab);
        QCOMPARE(focused(), kindItem(0));
        // Down on the kind buttons checks Loan/Mortgage and moves the focus to it.
        QTest::keyClick(kindItem(0), Qt::Key_Down);
        QVERIFY(kindItem(1)->isChecked());
        QCOMPARE(focused(), kindItem(1));
        m_dialog->reject();

        openForAdd();
        // The next add checks Credit Card again, and Tab from the cap must land on it.
        QVERIFY(kindItem(0)->isChecked());
        edit("EditCap")->setFocus();
        QTest::keyClick(edit("EditCap"), Qt::Key_Tab);
        QCOMPARE(focused(), kindItem(0));
        QTest::keyClick(kindItem(0), Qt::Key_Down);
        QVERIFY(kindItem(1)->isChecked());
        m_dialog->reject();

        // An edited loan opens with Loan/Mortgage checked: Tab from the payment lands there.
        open(existing(u"Car"_s, 6, 9000, 300, 300, kind::LoanMortgage), u"Edit Creditor Information"_s);
        m_dialog->reject();
        open(existing(u"Visa"_s, 18, 1000, 40, 25, kind::CreditCard), u"Edit Creditor Information"_s);
        edit("EditCap")->setFocus();
        QTest::keyClick(edit("EditCap"), Qt::Key_Tab);
        QCOMPARE(focused(), kindItem(0));
    }

    void theButtonsAreNoTabStops()
    {
        openForAdd();
        // Each button takes focus only by a click, so Tab never stops on it.
        for (const char* name : {"OKBtn", "CancelBtn", "HelpBtn"})
            QCOMPARE(button(name)->focusPolicy(), Qt::ClickFocus);
    }

    // ---- Lifetime --------------------------------------------------------------------------

    // Destroying the dialog while it is open with a field being edited moves the focus away
    // from it; nothing of the dialog may run on the way out (the sanitizer build stops on a
    // handler called on the half-destroyed dialog), and no message may come up.
    void destroyingTheOpenDialogRunsNoHandler()
    {
        open(existing(u"Visa"_s, 18.0L, 400, 25, 15, kind::CreditCard), u"Edit Creditor Information"_s);
        edit("EditApr")->setFocus();
        // The typed 9 is not yet accepted, so leaving the rate would normally check it.
        type(edit("EditApr"), QStringLiteral("9"));
        QCOMPARE(focused(), edit("EditApr"));
        const int beepsBefore = beeps();
        m_dialog.reset();
        // Delivers any events posted while the dialog was torn down, so a deferred handler would
        // run, and beep, before the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(beeps(), beepsBefore);
    }

    // Enter presses the question's button that has the keyboard, as Space does.
    void enterPressesTheFocusedQuestionButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("choice");
        QTest::newRow("This is Correct") << u"Button1"_s << int(TLargePayment::ThisIsCorrect);
        QTest::newRow("Change Balance") << u"Button2"_s << int(TLargePayment::ChangeBalance);
        QTest::newRow("Change Payment") << u"Button3"_s << int(TLargePayment::ChangePayment);
    }
    void enterPressesTheFocusedQuestionButton()
    {
        QFETCH(QString, button);
        QFETCH(int, choice);
        // The question is built on its own here, outside the creditor dialog.
        TLargePayment question(*m_platform);
        question.setModalRunner([&](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            if (!QTest::qWaitForWindowActive(&dialog))
                return -1;
            auto* focused = dialog.findChild<QPushButton*>(button);
            // The button gets the focus by Tab reason, as it would from the keyboard, before
            // Return is pressed.
            focused->setFocus(Qt::TabFocusReason);
            QTest::keyClick(focused, Qt::Key_Return);
            return dialog.result();
        });
        // VerifyLargePayment returns the pressed button's choice as a 16-bit value equal to the
        // enum value.
        QCOMPARE(question.VerifyLargePayment(u"Visa Gold"_s, 18.9L, 400, 500), std::int16_t(choice));
    }

    // A screen reader hears each value being checked with its caption, never the caption
    // alone; a name too wide for its panel is heard whole.
    void theQuestionReadsEachValueWithItsCaption_data()
    {
        QTest::addColumn<QString>("creditor");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("plain") << u"Visa Gold"_s
                               << QStringList{u"Current Creditor: Visa Gold"_s, u"Current APR: 18.90%"_s,
                                              u"Current Balance: $1,234.50"_s,
                                              u"Current Payment: $12,345.67"_s};
        // Longer than its panel can show; the accessible name must still carry all of it.
        const QString wide = u"First National Bank of the Western Counties"_s;
        QTest::newRow("a name wider than its panel")
            << wide
            << QStringList{u"Current Creditor: "_s + wide, u"Current APR: 18.90%"_s,
                           u"Current Balance: $1,234.50"_s, u"Current Payment: $12,345.67"_s};
    }
    void theQuestionReadsEachValueWithItsCaption()
    {
        QFETCH(QString, creditor);
        QFETCH(QStringList, heard);
        TLargePayment question(*m_platform);
        QStringList names;
        question.setModalRunner([&](QDialog& dialog) {
            dialog.show();
            // Read in the order creditor, rate, balance, payment, which is the order of the
            // expected list.
            for (const char* name : {"Panel7", "Panel9", "Panel4", "Panel5"})
                names << QAccessible::queryAccessibleInterface(dialog.findChild<QLabel*>(QLatin1String(name)))
                             ->text(QAccessible::Name);
            // Closed without a button once the names are read; the returned result is not checked
            // here.
            dialog.reject();
            return dialog.result();
        });
        question.VerifyLargePayment(creditor, 18.9L, 1234.5L, 12345.67L);
        QCOMPARE(names, heard);
    }

    // ---- Pictures --------------------------------------------------------------------------

    void rendersBothDialogs()
    {
        open(existing(u"Visa Gold"_s, 18.9L, 400, 500, 15, kind::CreditCard), u"Edit Creditor Information"_s);
        const QImage entry = m_dialog->grab().toImage();
        // Only a minimum size is checked, not the pixels.
        QVERIFY(entry.width() > 300 && entry.height() > 150);

        TLargePayment question(*m_platform);
        QImage asked;
        question.setModalRunner([&](QDialog& dialog) {
            dialog.show();
            asked = dialog.grab().toImage();
            dialog.reject();
            return dialog.result();
        });
        // A question closed without a button returns 0.
        QCOMPARE(question.VerifyLargePayment(u"Visa Gold"_s, 18.9L, 400, 500), std::int16_t(0));
        QVERIFY(asked.width() > 300 && asked.height() > 150);
        // PAYQUELL_SCREENSHOT_DIR=dir keeps the pictures for a look.
        const QString dir = qEnvironmentVariable("PAYQUELL_SCREENSHOT_DIR");
        // The pictures are saved only when the screenshot directory variable is set and not empty.
        if (!dir.isEmpty()) {
            QVERIFY(entry.save(dir + u"/creditorinfo.png"_s));
            QVERIFY(asked.save(dir + u"/largepayment.png"_s));
        }
    }
};

// Creates the application, runs every private slot as a test, and needs the generated moc file
// included below, because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(CreditorInfoTest)
#include "creditordialog_test.moc"
