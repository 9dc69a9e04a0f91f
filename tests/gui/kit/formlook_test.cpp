// SPDX-License-Identifier: GPL-3.0-or-later
// applyFormLook: what a window's .ui file names beyond Qt Designer's own properties reaches
// the controls — the design's faces at their pixel heights, colours by palette role, and the
// bitmap buttons' glyphs.

#include "gui/kit/formlook.h"

#include "gui/kit/look.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace pq;

namespace {

QFont uiFont(const QString& face, int points, bool bold)
{
    // As uic writes a font of a .ui file: one face, a size in points.
    QFont font;
    font.setFamilies({face});
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

class FormLookTest : public QObject {
    Q_OBJECT

private slots:
    // The design's screens drew a size in points at 96 dpi, rounded to whole pixels.
    void pointsBecomeTheDesignsPixelHeights_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Small Fonts 6") << 6 << 8;
        QTest::newRow("Small Fonts 7") << 7 << 9;
        QTest::newRow("MS Sans Serif 8") << 8 << 11;
        QTest::newRow("Arial 9") << 9 << 12;
        QTest::newRow("System 10") << 10 << 13;
    }
    void pointsBecomeTheDesignsPixelHeights()
    {
        QFETCH(int, points);
        QFETCH(int, pixels);
        QWidget form;
        form.setFont(uiFont(u"MS Sans Serif"_s, points, true));
        applyFormLook(&form);
        QCOMPARE(form.font().pixelSize(), pixels);
        QVERIFY(form.font().bold());
        // The face of the design first, then the faces of the same build that stand in for it.
        QCOMPARE(form.font().families(), designFont(u"MS Sans Serif"_s, pixels, true).families());
    }

    void childrenInheritOrKeepTheirOwnFont()
    {
        QWidget form;
        form.setFont(uiFont(u"MS Sans Serif"_s, 8, true));
        auto* inherits = new QLabel(&form);
        auto* own = new QLabel(&form);
        own->setFont(uiFont(u"Small Fonts"_s, 7, false));
        auto* odd = new QLabel(&form);
        odd->setFont(uiFont(u"MS Sans Serif"_s, 8, true));
        odd->setProperty("pixelSize", 10); // a height no whole point size gives
        applyFormLook(&form);
        QCOMPARE(inherits->font().pixelSize(), 11);
        QCOMPARE(own->font().pixelSize(), 9);
        QCOMPARE(own->font().families().value(0), u"Small Fonts"_s);
        QVERIFY(!own->font().bold());
        QCOMPARE(odd->font().pixelSize(), 10);
    }

    // The entry dialogs keep their sizes in points, so they follow the desktop's resolution.
    void pointsStayPointsWhenAsked()
    {
        QWidget form;
        form.setFont(uiFont(u"MS Sans Serif"_s, 8, true));
        applyFormLook(&form, FontSizes::Points);
        QCOMPARE(form.font().pointSize(), 8);
        QCOMPARE(form.font().pixelSize(), -1);
        QVERIFY(form.font().families().size() > 1);
    }

    void coloursReachTheirRoleInEveryState()
    {
        QWidget form;
        auto* panel = new QLabel(&form);
        panel->setProperty("windowColour", QColor(0, 0, 128));
        panel->setProperty("windowTextColour", QColor(Qt::white));
        auto* title = new QLabel(panel);
        title->setProperty("windowColour", u"Highlight"_s);
        auto* total = new QLabel(&form);
        total->setProperty("backgroundRole", u"Base"_s);
        total->setProperty("foregroundRole", u"Text"_s);
        const QColor highlight = form.palette().color(QPalette::Active, QPalette::Highlight);
        applyFormLook(&form);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(panel->palette().color(group, QPalette::Window), QColor(0, 0, 128));
            QCOMPARE(title->palette().color(group, QPalette::Window), highlight);
        }
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(panel->palette().color(group, QPalette::WindowText), QColor(Qt::white));
            // What the panel was given, its children take.
            QCOMPARE(title->palette().color(group, QPalette::WindowText), QColor(Qt::white));
        }
        // Disabled, the fixed text is taken three fifths of the way to its ground, so it reads
        // as greyed out: white on navy a dim blue-grey, white on the highlight a pale highlight.
        const auto greyed = [](int ink, int ground) { return (ink * 2 + ground * 3) / 5; };
        QCOMPARE(panel->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(102, 102, 178));
        QCOMPARE(title->palette().color(QPalette::Disabled, QPalette::WindowText),
                 QColor(greyed(255, highlight.red()), greyed(255, highlight.green()),
                        greyed(255, highlight.blue())));
        QCOMPARE(form.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
        QCOMPARE(total->backgroundRole(), QPalette::Base);
        QCOMPARE(total->foregroundRole(), QPalette::Text);
    }

    void aGlyphNameGivesTheButtonItsPicture()
    {
        QWidget form;
        auto* print = new QPushButton(&form);
        print->setProperty("glyph", u"Printer"_s);
        auto* plain = new QPushButton(&form);
        applyFormLook(&form);
        QCOMPARE(print->icon().pixmap(16, 16).toImage(), glyphIcon(Glyph::Printer).pixmap(16, 16).toImage());
        QVERIFY(plain->icon().isNull());
    }
};

QTEST_MAIN(FormLookTest)
#include "formlook_test.moc"
