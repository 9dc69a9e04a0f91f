// SPDX-License-Identifier: GPL-3.0-or-later
// The window kit: colours and small faces that read, the code-page adapter both ways, the
// panel binder's refusal of names without a label, and the print run's jobs, each failing on
// its own.

#include "core/text/texttable.h"
#include "gui/kit/keyaccess.h"
#include "gui/kit/look.h"
#include "gui/kit/panelbinder.h"
#include "gui/kit/printrun.h"
#include "gui/kit/printstatusbox.h"
#include "print/qtcodepage.h"
#include "support/fakeplatform.h"
#include "support/probecanvas.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace pq;

class KitTest : public QObject {
    Q_OBJECT

private slots:
    // A pair that reads keeps its colours; one that falls short has the darker colour taken
    // down by the least that reaches 4.5:1, its hue kept.
    void readablePairDarkensTheDarkerColourJustEnough_data()
    {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("changes");
        QTest::newRow("white on olive") << QColor(Qt::white) << QColor(128, 128, 64) << true;
        QTest::newRow("white on the grey headings") << QColor(Qt::white) << QColor(130, 130, 130) << true;
        QTest::newRow("yellow on a light teal") << QColor(255, 255, 0) << QColor(0, 160, 160) << true;
        QTest::newRow("grey text on white") << QColor(140, 140, 140) << QColor(Qt::white) << true;
        QTest::newRow("white on maroon") << QColor(Qt::white) << QColor(128, 0, 0) << false;
        QTest::newRow("black on silver") << QColor(Qt::black) << QColor(192, 192, 192) << false;
    }
    void readablePairDarkensTheDarkerColourJustEnough()
    {
        QFETCH(QColor, ink);
        QFETCH(QColor, ground);
        QFETCH(bool, changes);
        QCOMPARE(contrastRatio(ink, ground) < ReadableContrast, changes);
        const ColourPair pair = readablePair(ink, ground);
        QVERIFY(contrastRatio(pair.ink, pair.ground) >= ReadableContrast);
        if (!changes) {
            QCOMPARE(pair.ink, ink);
            QCOMPARE(pair.ground, ground);
            return;
        }
        const bool inkDarker = pair.ink != ink;
        QCOMPARE(inkDarker ? pair.ground : pair.ink, inkDarker ? ground : ink); // the lighter stays
        const QColor before = inkDarker ? ink : ground;
        const QColor after = inkDarker ? pair.ink : pair.ground;
        QCOMPARE(after.hue(), before.hue());
        // One step less dark would not do.
        const QColor lighter(std::min(255, after.red() + 1), std::min(255, after.green() + 1),
                             std::min(255, after.blue() + 1));
        QVERIFY(contrastRatio(inkDarker ? lighter : ink, inkDarker ? ground : lighter) < ReadableContrast);
    }

    // The design's small faces keep their pixels under a desktop of 9 points and grow with a
    // larger one.
    void smallFacesGrowWithTheDesktopsText()
    {
        const QFont desktop = QApplication::font();
        QFont font = desktop;
        font.setPointSizeF(9.0);
        QApplication::setFont(font);
        QCOMPARE(desktopTextScale(), 1.0);
        QCOMPARE(readablePixels(9), 9);
        font.setPointSizeF(13.5);
        QApplication::setFont(font);
        QCOMPARE(desktopTextScale(), 1.5);
        QCOMPARE(readablePixels(9), 14);
        QCOMPARE(readablePixels(8), 12);
        font.setPointSizeF(7.0); // a smaller desktop font never shrinks them
        QApplication::setFont(font);
        QCOMPARE(readablePixels(9), 9);
        QApplication::setFont(desktop);
    }

    void codePageBothWays_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Visa 12") << u"Visa 12"_s;
        QTest::newRow("euro, quotes, dash")
            << QByteArray("\x80\x93\x94\x96") << u"\u20AC\u201C\u201D\u2013"_s;
        QTest::newRow("latin-1 letters") << QByteArray("Caf\xE9 \xDF") << u"Caf\u00E9 \u00DF"_s;
        QTest::newRow("undefined byte stays a control") << QByteArray("\x81") << u"\u0081"_s;
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void codePageBothWays()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const std::string raw = bytes.toStdString();
        QCOMPARE(fromCp1252(raw), text);
        QCOMPARE(toCp1252(text), raw);
        QVERIFY(holdsOnlyCp1252(text));
        bool dropped = true;
        QCOMPARE(cp1252Part(text, dropped), raw);
        QVERIFY(!dropped);
    }

    // A character the code page lacks: "?" in a converted text, left out of the part.
    void codePageRefusesWhatItCannotHold()
    {
        const QString text = u"A\u20ACB\u4E2D\U0001F600C"_s;
        QVERIFY(!holdsOnlyCp1252(text));
        QCOMPARE(toCp1252(text), std::string("A\x80"
                                             "B??C"));
        bool dropped = false;
        QCOMPARE(cp1252Part(text, dropped), std::string("A\x80"
                                                        "BC"));
        QVERIFY(dropped);
    }

    // One rule in every field of which keys type characters.
    void typesCharactersTellsTypingFromCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("types");
        QTest::newRow("a") << int(Qt::Key_A) << int(Qt::NoModifier) << u"a"_s << true;
        QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << u"A"_s << true;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << u"5"_s << true;
        QTest::newRow("AltGr @") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << u"@"_s << true;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << u"a"_s << false;
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << u"a"_s << false;
        QTest::newRow("Meta+A") << int(Qt::Key_A) << int(Qt::MetaModifier) << u"a"_s << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << u"\b"_s << false;
        QTest::newRow("Left") << int(Qt::Key_Left) << int(Qt::NoModifier) << QString() << false;
    }
    void typesCharactersTellsTypingFromCommands()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, types);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(typesCharacters(&event), types);
    }

    void binderRefusesNamesWithoutALabel()
    {
        QWidget window;
        window.setObjectName(u"Window"_s);
        auto* a = new QLabel(u"$"_s, &window);
        a->setObjectName(u"CDS_Balance"_s);
        PanelBinder binder;
        try {
            binder.bind(&window,
                        {{"CDS_Balance", u"Balance"_s}, {"CDS_Balanse", u"Typo"_s}, {"MP_Mo", u"Mo"_s}});
            QFAIL("a name without a label was bound");
        } catch (const MissingPanel& e) {
            QCOMPARE(QString::fromUtf8(e.what()), u"Window has no panel named CDS_Balanse, MP_Mo"_s);
        }
        QVERIFY_THROWS_EXCEPTION(MissingPanel, binder.bind("X", static_cast<QLabel*>(nullptr), u"X"_s));
        QVERIFY_THROWS_EXCEPTION(MissingPanel, binder.bind("X", static_cast<QLineEdit*>(nullptr), u"X"_s));
    }

    // A read-only edit is a panel too (Debt Analysis shows its figures in edits): bound by its
    // name with the caption its layout file gives, shown whole from its start, the whole
    // figure in its tooltip when wider than the edit, and told as a label's value is.
    void binderShowsEditsAsPanels()
    {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        edit->setObjectName(u"EditStdInterest"_s);
        edit->setReadOnly(true);
        edit->setProperty("payquellCaption", u"Interest Paid"_s);
        edit->setFixedWidth(60);
        PanelBinder binder;
        binder.bind(&window, {{"EditStdInterest", QString()}});
        QCOMPARE(edit->accessibleName(), u"Interest Paid: not calculated yet"_s);

        binder.set("EditStdInterest", "$925.26");
        QCOMPARE(edit->text(), u"$925.26"_s);
        QCOMPARE(edit->accessibleName(), u"Interest Paid: $925.26"_s);
        QCOMPARE(edit->toolTip(), QString());

        const std::string wide = "$\x01"
                                 "123,456,789,012.00";
        binder.set("EditStdInterest", wide, true);
        QCOMPARE(edit->text(), u"$925.26"_s); // deferred
        binder.showPending(false);
        QCOMPARE(edit->text(), u"$123,456,789,012.00"_s);
        QCOMPARE(edit->cursorPosition(), 0);
        QCOMPARE(edit->toolTip(), u"$123,456,789,012.00"_s);
        QCOMPARE(binder.text("EditStdInterest"), wide);

        binder.set("EditStdInterest", "$");
        QCOMPARE(edit->accessibleName(), u"Interest Paid: not calculated yet"_s);
    }

    void binderSetsFillsAndDefers()
    {
        QWidget window;
        auto* balance = new QLabel(u"$"_s, &window);
        balance->setObjectName(u"CDS_Balance"_s);
        auto* shown = new QLabel(&window);
        PanelBinder binder;
        binder.bind(&window, {{"CDS_Balance", u"Balance"_s}});
        binder.bind("CDS_Plan", shown, u"Plan"_s);
        // The panels start with their labels' texts, in the order bound.
        QCOMPARE(binder.texts().Rows(), (TextTable{{"CDS_Balance", "$"}, {"CDS_Plan", ""}}.Rows()));

        binder.fill(TextTable{{"CDS_Plan", "Deferred"}, {"CDS_Balance", "$1,234.00"}, {"Other", "x"}});
        QCOMPARE(balance->text(), u"$1,234.00"_s);
        QCOMPARE(shown->text(), u"Deferred"_s);
        QCOMPARE(shown->accessibleName(), u"Plan: Deferred"_s);

        // A deferred text waits for showPending; the binder's texts have it at once.
        binder.set("CDS_Plan", "Immediate", true);
        QCOMPARE(shown->text(), u"Deferred"_s);
        QCOMPARE(binder.text("CDS_Plan"), std::string("Immediate"));
        binder.showPending(false);
        QCOMPARE(shown->text(), u"Immediate"_s);

        // A text for a name no panel shows, or a panel the table has no text for, is a fault.
        QVERIFY_THROWS_EXCEPTION(MissingPanel, binder.set("CDS_Planx", "x"));
        QVERIFY_THROWS_EXCEPTION(MissingPanel, binder.setRows(TextTable{{"Nope", "x"}}));
        QVERIFY_THROWS_EXCEPTION(MissingPanel, binder.fill(TextTable{{"CDS_Plan", "x"}}));
    }

    // Three jobs, the first failing half way and the second failing at its start: the third
    // still prints, each failed job is ended, and the two errors are told once, together,
    // after the window is back.
    void eachJobFailsOnItsOwn()
    {
        FakePlatform platform;
        QWidget window;
        window.resize(300, 200);
        QPushButton print(&window);
        PrintStatusBox status(&window, {QRect(10, 10, 200, 70)});
        auto recorder = std::make_unique<RecordingCanvas>();
        const auto recording = recorder->recording();
        QStringList seen;
        int begun = 0;
        platform.printers.push_back(std::make_unique<ProbeCanvas>(std::move(recorder), [&] {
            seen << status.label()->text() + (print.isEnabled() ? u" (enabled)"_s : QString());
            if (++begun == 2)
                throw std::runtime_error("Out of paper.");
        }));
        platform.messageAnswers.push_back(MessageAnswer::Ok);
        bool backBeforeMessage = false;
        auto job = [](const char* title, bool failHalfWay) {
            return [title, failHalfWay](ReportCanvas& c) {
                c.setJobTitle(title);
                c.beginJob();
                c.textOut(0, 0, title);
                if (failHalfWay)
                    throw std::runtime_error("The file out.pdf could not be written.");
                c.endJob();
            };
        };
        const bool ran = RunPrintJobs(
            platform, {&window, status, &print, [&] { backBeforeMessage = platform.messages.empty(); }},
            {{u"Printing One"_s, job("One", true)},
             {u"Printing Two"_s, job("Two", false)},
             {u"Printing Three"_s, job("Three", false)}});
        QVERIFY(ran);
        QCOMPARE(seen, (QStringList{u"Printing One"_s, u"Printing Two"_s, u"Printing Three"_s}));
        QCOMPARE(recording->count(CanvasCall::Kind::BeginJob), 2); // One and Three
        QCOMPARE(recording->count(CanvasCall::Kind::EndJob), 2);   // One ended as it stood
        QVERIFY(recording->find("Three").has_value());
        QVERIFY(backBeforeMessage);
        QCOMPARE(platform.messages.size(), std::size_t(1));
        QCOMPARE(platform.messages[0].text, u"The file out.pdf could not be written.\n\nOut of paper."_s);
        QVERIFY(print.isEnabled());
        QVERIFY(!status.isVisible());
    }

    void cancelledPrintDialogChangesNothing()
    {
        FakePlatform platform;
        QWidget window;
        QPushButton print(&window);
        PrintStatusBox status(&window, {QRect(10, 10, 200, 70)});
        platform.printers.push_back(nullptr);
        bool printed = false;
        bool back = false;
        QVERIFY(!RunPrintJobs(platform, {&window, status, &print, [&] { back = true; }},
                              {{u"Printing"_s, [&](ReportCanvas&) { printed = true; }}}));
        QVERIFY(!printed);
        QVERIFY(!back);
        QVERIFY(platform.messages.empty());
        QVERIFY(print.isEnabled());
    }

    // The focus ring of a check box goes beside its box, never over it: the box's pixels are
    // the same with the keyboard on it as without.
    void theFocusRingLeavesACheckBoxsBoxAlone_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("ticked") << true;
        QTest::newRow("clear") << false;
    }
    void theFocusRingLeavesACheckBoxsBoxAlone()
    {
        QFETCH(bool, checked);
        markKeyboardFocus();
        QWidget window;
        auto* box = new QCheckBox(u"Four scenarios"_s, &window);
        auto* other = new QPushButton(u"Other"_s, &window);
        other->move(0, 40);
        box->setChecked(checked);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        other->setFocus(Qt::TabFocusReason);
        const QImage without = box->grab().toImage().copy(indicator);
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        const QImage whole = box->grab().toImage();
        QCOMPARE(whole.copy(indicator), without);
        // The ring is drawn, beside the box.
        const QRect beside(indicator.right() + 1, 0, box->width() - indicator.right() - 1, box->height());
        QVERIFY(whole.copy(beside) != [&] {
            other->setFocus(Qt::TabFocusReason);
            return box->grab().toImage().copy(beside);
        }());
    }

    // A button that shows only a picture shows its hint when Tab brings the keyboard to it; a
    // button with a caption, or one reached by a click, does not.
    void aPictureButtonShowsItsHintWhenTabReachesIt()
    {
        markKeyboardFocus();
        QWidget window;
        auto* first = new QPushButton(u"First"_s, &window);
        auto* picture = new QPushButton(&window);
        picture->setIcon(glyphIcon(Glyph::Clock));
        picture->setToolTip(u"Show Time in Months"_s);
        picture->move(0, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus(Qt::OtherFocusReason);
        QToolTip::hideText();
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(picture->hasFocus());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), u"Show Time in Months"_s);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QTest::keyClick(picture, Qt::Key_Tab);
        QTRY_VERIFY(first->hasFocus());
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
    }

    // A button that waits for another step says which while disabled, in its hint and its
    // accessible description, and has its own back once enabled.
    void aDisabledButtonSaysWhatItWaitsFor()
    {
        QWidget window;
        auto* button = new QPushButton(u"&Chart..."_s, &window);
        button->setToolTip(u"Shows the chart"_s);
        button->setEnabled(false);
        explainWhileDisabled(button, u"Calc of Payquell With Pledge $"_s);
        const QString waiting = u"Shows the chart (available after Calc of Payquell With Pledge $)"_s;
        QCOMPARE(button->toolTip(), waiting);
        QCOMPARE(button->accessibleDescription(), waiting);
        button->setEnabled(true);
        QCOMPARE(button->toolTip(), u"Shows the chart"_s);
        QCOMPARE(button->accessibleDescription(), QString());
        window.setEnabled(false); // disabled with its window: the same words
        QCOMPARE(button->toolTip(), waiting);
        window.setEnabled(true);
        QCOMPARE(button->toolTip(), u"Shows the chart"_s);
    }
};

QTEST_MAIN(KitTest)
#include "kit_test.moc"
