// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on paper: a real PDF is written and read back with the poppler tools when the
// machine has them.

#include "gui/platform/printercanvas.h"
#include "print/qtreportcanvas.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace pq;

namespace {

// Tests the report canvas that turns report drawing calls into Qt painting. It covers how the
// canvas maps single-byte text to Unicode for each font, sizes fonts at a given resolution,
// measures text widths and sizes pages, writes a real PDF, and refuses calls made outside a job.
// printSample drives the canvas in the order a report uses: orientation and title, beginJob, text,
// newPage, endJob. The resulting PDF is checked with pdfinfo and pdftotext when they are
// installed, and skipped otherwise. The print dialog tests answer the modal dialog from a
// zero-delay timer, which fires once choosePrinterCanvas is inside the dialog's event loop. A
// device that throws bad_alloc on write checks that a failed endJob leaves the canvas able to be
// destroyed and later canvases able to paint.
ReportFont font(int points, int style, int ppi)
{
    return ReportFont{"Arial", points, style, ppi};
}

// Runs one of the poppler tools on a file; empty when it is not installed.
QString poppler(const QString& tool, const QStringList& arguments)
{
    // An empty result tells the caller the tool is missing, so it can skip the checks.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    // A timeout after 30 seconds or a non-zero exit gives a non-empty marker naming the tool, so
    // the assertions that follow fail and show which tool broke.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A two-page job with the header line of every report: name, trademark sign, notice.
void printSample(ReportCanvas& canvas, PageOrientation orientation, const std::string& title)
{
    // Orientation and title are set before beginJob, because setOrientation throws once a job is
    // running.
    canvas.setOrientation(orientation);
    canvas.setJobTitle(title);
    canvas.beginJob();
    const int ppi = canvas.resolutionY();
    // Margins are 7.5% of the page: on portrait Letter at 600 dpi, 4800 * 75 / 1000 = 360 pixels.
    const int left = canvas.pageWidth() * 75 / 1000;
    const int top = canvas.pageHeight() * 75 / 1000;
    canvas.setFont(font(10, fontstyle::Bold | fontstyle::Italic, ppi));
    canvas.textOut(left, top, "Payquell");
    const int nameWidth = canvas.textWidth("Payquell");
    canvas.setFont(ReportFont{"Symbol", 10, fontstyle::Bold | fontstyle::Italic, ppi});
    // Byte 0xE4 in the Symbol font is shown as ™, and it is drawn right after the measured name
    // and raised by ppi / 50, which is 12 pixels at 600 dpi.
    canvas.textOut(left + nameWidth, top - ppi / 50, std::string(1, '\xE4'));
    canvas.setFont(font(14, fontstyle::Bold, ppi));
    canvas.textOut(left, top + ppi, "Monthly Balance Report");
    canvas.setFont(font(9, fontstyle::Regular, ppi));
    // Windows-1252 é and € in split literals, because "d", "1" and "2" are hex digits that would
    // otherwise extend the escapes.
    canvas.textOut(left, top + 2 * ppi,
                   "Caf\xE9 Cr\xE9"
                   "dit \x80"
                   "12");
    // A second page lets the PDF check confirm that "Page 2" lands only there.
    canvas.newPage();
    canvas.textOut(left, top, "Page 2");
    canvas.endJob();
}

} // namespace

class QtReportCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void symbolFontPrintsTheTrademarkSign_data();
    void symbolFontPrintsTheTrademarkSign();
    void fontSizeIsTrueAtTheGivenResolution();
    void widthsFollowTheFontAndItsStyle();
    void pdfPageGeometry();
    void writesAPdfWithPagesOrientationAndTexts_data();
    void writesAPdfWithPagesOrientationAndTexts();
    void unwritableFileFailsWithItsName();
    void drawingOutsideAJobFails();
    void cancelledPrintDialogGivesNoCanvas();
    void printDialogRefusesAPipeWithoutWaitingOnIt();
    void runningOutOfMemoryWhileEndingAJobLeavesTheCanvasSound();
};

void QtReportCanvasTest::symbolFontPrintsTheTrademarkSign_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Symbol-named fonts read bytes with Symbol meanings, so 0xE4 and 0xD4 both give ™. The
    // lowercase "symbol" row shows the name is matched without regard to case, and Arial rows read
    // the same bytes as Windows-1252.
    QTest::newRow("symbol 228") << "Symbol" << QByteArray("\xE4") << QString(QChar(0x2122));
    QTest::newRow("symbol serif trademark") << "Symbol" << QByteArray("\xD4") << QString(QChar(0x2122));
    QTest::newRow("symbol registered") << "Symbol" << QByteArray("\xE2") << QString(QChar(0x00AE));
    QTest::newRow("symbol greek") << "symbol" << QByteArray("abp") << QStringLiteral(u"\u03B1\u03B2\u03C0");
    QTest::newRow("symbol digits") << "Symbol" << QByteArray("12.5") << QStringLiteral("12.5");
    QTest::newRow("arial 228 is a-umlaut") << "Arial" << QByteArray("\xE4") << QStringLiteral(u"\u00E4");
    QTest::newRow("arial 153 is trademark") << "Arial" << QByteArray("\x99") << QString(QChar(0x2122));
    QTest::newRow("arial euro") << "Arial"
                                << QByteArray("\x80"
                                              "5")
                                << QStringLiteral(u"\u20AC5");
}

void QtReportCanvasTest::symbolFontPrintsTheTrademarkSign()
{
    QFETCH(QString, fontName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    ReportFont f{fontName.toStdString(), 10, fontstyle::Regular, 600};
    // displayText is static, so the mapping is checked without opening any canvas.
    QCOMPARE(QtReportCanvas::displayText(f, bytes.toStdString()), shown);
}

void QtReportCanvasTest::fontSizeIsTrueAtTheGivenResolution()
{
    // 10 pt at 600 dpi is 83.3 pixels of em; at 96 dpi 13.3.
    QCOMPARE(QtReportCanvas::qtFont(font(10, fontstyle::Regular, 600)).pixelSize(), 83);
    QCOMPARE(QtReportCanvas::qtFont(font(10, fontstyle::Regular, 96)).pixelSize(), 13);
    // Pixel size is points times ppi over 72, with the fraction dropped: 14 * 300 / 72 = 58.3
    // gives 58.
    QCOMPARE(QtReportCanvas::qtFont(font(14, fontstyle::Bold, 300)).pixelSize(), 58);
    // Style bits combine, and each sets only its own QFont attribute; italic stays off here.
    const QFont styled = QtReportCanvas::qtFont(font(9, fontstyle::Bold | fontstyle::Underline, 600));
    QVERIFY(styled.bold());
    QVERIFY(styled.underline());
    QVERIFY(!styled.italic());
}

void QtReportCanvasTest::widthsFollowTheFontAndItsStyle()
{
    QTemporaryDir dir;
    // A PDF canvas measures text before any job has begun.
    auto canvas = openPdfCanvas(dir.filePath(u"w.pdf"_s));
    canvas->setFont(font(10, fontstyle::Regular, 600));
    const int regular = canvas->textWidth("Debt Reduction Report");
    // The bounds only check scale, from one to a little over three inches at 600 dpi.
    QVERIFY2(regular > 600 && regular < 2000, qPrintable(QString::number(regular)));
    canvas->setFont(font(20, fontstyle::Regular, 600));
    const int twice = canvas->textWidth("Debt Reduction Report");
    // Hinting moves the width a little away from proportion.
    QVERIFY2(qAbs(twice - 2 * regular) <= regular / 50,
             qPrintable(QStringLiteral("%1 %2").arg(regular).arg(twice)));
    canvas->setFont(font(10, fontstyle::Bold, 600));
    QVERIFY(canvas->textWidth("Debt Reduction Report") > regular);
    // An empty string measures zero, not some minimum width.
    QCOMPARE(canvas->textWidth(""), 0);
    // The sign of the header is narrower than the name it follows.
    canvas->setFont(ReportFont{"Symbol", 10, fontstyle::Regular, 600});
    const int sign = canvas->textWidth("\xE4");
    // The trademark sign, drawn in Symbol, is measured with that font, not with the previous
    // Arial.
    QVERIFY(sign > 0 && sign < regular / 4);
}

void QtReportCanvasTest::pdfPageGeometry()
{
    QTemporaryDir dir;
    auto canvas = openPdfCanvas(dir.filePath(u"g.pdf"_s));
    // Letter, a quarter inch off every side, at 600 dpi: 8 by 10.5 inches.
    QCOMPARE(canvas->resolutionX(), 600);
    QCOMPARE(canvas->resolutionY(), 600);
    QCOMPARE(canvas->pageWidth(), 4800);
    QCOMPARE(canvas->pageHeight(), 6300);
    // Turning to landscape before a job swaps the usable width and height.
    canvas->setOrientation(PageOrientation::Landscape);
    QCOMPARE(canvas->pageWidth(), 6300);
    QCOMPARE(canvas->pageHeight(), 4800);

    auto a4 = openPdfCanvas(dir.filePath(u"a4.pdf"_s), {QPageSize(QPageSize::A4), 300, 0.0});
    // With a zero third setting, the width matches the full 210 mm: 210 / 25.4 * 300 = 2480.3,
    // allowing one pixel of rounding.
    QVERIFY(qAbs(a4->pageWidth() - 2480) <= 1); // 210 mm at 300 dpi
    QCOMPARE(a4->resolutionY(), 300);
}

void QtReportCanvasTest::writesAPdfWithPagesOrientationAndTexts_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::newRow("portrait") << false;
    QTest::newRow("landscape") << true;
}

void QtReportCanvasTest::writesAPdfWithPagesOrientationAndTexts()
{
    QFETCH(bool, landscape);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.pdf"_s);
    auto canvas = openPdfCanvas(path);
    printSample(*canvas, landscape ? PageOrientation::Landscape : PageOrientation::Portrait,
                "Payquell - Balance Report");
    QVERIFY(!canvas->aborted());
    // Any real two-page PDF exceeds 500 bytes, so a header-only or empty file fails here.
    QVERIFY(QFileInfo(path).size() > 500);

    const QString info = poppler(u"pdfinfo"_s, {path});
    // Only a missing pdfinfo gives an empty string; a failing one gives the marker and fails the
    // checks below.
    if (info.isEmpty())
        QSKIP("pdfinfo and pdftotext (poppler-utils) are not installed");
    QVERIFY2(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s)), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(u"Title:\\s+Payquell - Balance Report"_s)), qPrintable(info));
    // pdfinfo reports the full Letter sheet, 8.5 by 11 inches at 72 points per inch, not the
    // printable area.
    const QString size = landscape ? u"Page size:\\s+792 x 612 pts"_s : u"Page size:\\s+612 x 792 pts"_s;
    QVERIFY2(info.contains(QRegularExpression(size)), qPrintable(info));

    const QString text = poppler(u"pdftotext"_s, {path, u"-"_s});
    // The Symbol byte must come out as ™ directly after the name, with no gap text between them.
    QVERIFY2(text.contains(QStringLiteral(u"Payquell\u2122")), qPrintable(text));
    QVERIFY2(text.contains(u"Monthly Balance Report"_s), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral(u"Caf\u00E9 Cr\u00E9dit \u20AC12")), qPrintable(text));
    // pdftotext ends every page with a form feed; "Page 2" is on the second.
    const QStringList pages = text.split(QChar(u'\f'));
    QVERIFY(pages.size() >= 2);
    QVERIFY(pages[1].contains(u"Page 2"_s));
    QVERIFY(!pages[0].contains(u"Page 2"_s));
}

void QtReportCanvasTest::unwritableFileFailsWithItsName()
{
    QTemporaryDir dir;
    // The folder does not exist, so the file cannot be created when the job begins.
    auto canvas = openPdfCanvas(dir.filePath(u"missing-folder/report.pdf"_s));
    try {
        canvas->beginJob();
        QFAIL("beginJob did not fail");
    } catch (const std::runtime_error& e) {
        // The message names only the file, not its folder.
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("The file report.pdf could not be written."));
    }
}

void QtReportCanvasTest::drawingOutsideAJobFails()
{
    QTemporaryDir dir;
    auto canvas = openPdfCanvas(dir.filePath(u"x.pdf"_s));
    // Before beginJob, drawing, paging and ending all throw runtime_error.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, canvas->textOut(0, 0, "early"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, canvas->newPage());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, canvas->endJob());
    canvas->beginJob();
    // Inside a job, a second beginJob and a change of orientation both throw, while drawing works.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, canvas->beginJob());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, canvas->setOrientation(PageOrientation::Landscape));
    canvas->textOut(100, 100, "inside");
    canvas->endJob();
}

void QtReportCanvasTest::cancelledPrintDialogGivesNoCanvas()
{
    bool sawDialog = false;
    // The zero-delay timer fires inside the dialog's own event loop, where the dialog is the
    // active modal widget.
    QTimer::singleShot(0, this, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            sawDialog = true;
            dialog->reject();
        }
    });
    auto canvas = choosePrinterCanvas(nullptr);
    QVERIFY(sawDialog);
    // Rejecting the dialog must give no canvas, not a default printer.
    QVERIFY(canvas == nullptr);
}

// The dialog's own look at the file opens it, which waits for ever on a pipe with no reader.
// Should it do so, a reader comes after a few seconds so that the test ends (and fails).
void QtReportCanvasTest::printDialogRefusesAPipeWithoutWaitingOnIt()
{
    QTemporaryDir dir;
    const QByteArray pipe = QFile::encodeName(dir.filePath(u"pipe.pdf"_s));
    // A named pipe: opening it for writing blocks until some process opens it for reading.
    QVERIFY(::mkfifo(pipe.constData(), 0600) == 0);
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    // The rescue thread waits up to 100 times 50 ms, five seconds. If the dialog is still stuck,
    // it opens the read end without blocking, so a writer blocked on the pipe can go on, and it
    // sets rescued so the test fails.
    std::thread rescue([&] {
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done)
            return;
        rescued = true;
        const int fd = ::open(pipe.constData(), O_RDONLY | O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ::close(fd);
    });
    QString warning;
    bool stayedOpen = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        auto* printers = dialog->findChild<QComboBox*>(u"printers"_s);
        QVERIFY(printers != nullptr);
        // The last printer entry is taken to be the print-to-PDF-file choice, which enables the
        // file name field.
        printers->setCurrentIndex(printers->count() - 1); // the PDF file
        auto* fileName = dialog->findChild<QLineEdit*>(u"filename"_s);
        QVERIFY(fileName != nullptr && fileName->isEnabled());
        fileName->setText(QFile::decodeName(pipe));
        // A second timer is queued before accept, so it runs inside the warning box's event loop
        // and answers No.
        QTimer::singleShot(0, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warning = box->text();
                box->done(QMessageBox::No);
            }
        });
        dialog->accept();
        // Accepting must be refused while the warning shows, leaving the dialog visible; reject
        // then closes it so choosePrinterCanvas returns.
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    auto canvas = choosePrinterCanvas(nullptr);
    done = true;
    rescue.join();
    // If the rescue never ran, the dialog checked the pipe without blocking on it.
    QVERIFY(!rescued);
    QVERIFY(stayedOpen);
    QVERIFY(canvas == nullptr);
    QVERIFY2(warning.contains(u"Not a plain file"_s), qPrintable(warning));
}

// A device whose writes fail for want of memory, as a large report does under a tight limit.
class NoMemoryDevice final : public QIODevice {
public:
    // The test turns failing on only for endJob, so the earlier writes succeed.
    bool failing = false;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Throws bad_alloc while failing; otherwise it reports every byte as written without keeping
    // any.
    qint64 writeData(const char*, qint64 size) override
    {
        if (failing)
            throw std::bad_alloc();
        return size;
    }
};

// Qt's PDF engine ends its job half-way when memory runs out; the canvas must not end it a
// second time (which corrupts the heap) when it goes away.
void QtReportCanvasTest::runningOutOfMemoryWhileEndingAJobLeavesTheCanvasSound()
{
    NoMemoryDevice device;
    QVERIFY(device.open(QIODevice::WriteOnly));
    {
        // The inner scope destroys the canvas right after its failed endJob, which is the step
        // under test.
        auto canvas = openPdfCanvas(&device);
        canvas->beginJob();
        canvas->textOut(100, 100, "a page");
        device.failing = true;
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, canvas->endJob());
        // After the failed endJob the canvas counts as outside a job, so further drawing throws
        // runtime_error.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, canvas->textOut(0, 0, "after"));
    }
    device.failing = false;
    // A new canvas on the same device must still work once the first canvas is gone.
    auto next = openPdfCanvas(&device); // the program goes on painting
    QVERIFY(next->textWidth("fine") > 0);
}

QTEST_MAIN(QtReportCanvasTest)
#include "qtreportcanvas_test.moc"
