// Draws the program's icons and toolbar images into res/. Each picture is drawn on a
// grid of whole pixels at its smallest size and scaled by whole factors, so the edges
// stay sharp at 1x and 2x. Run: quarnelstone-draw-icons <res folder>.

#include <functional>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

using DrawFunction = std::function<void(QPainter&)>;

// Colours shared by the drawing helpers. They stand above the helpers because kOutline is also a
// default argument there.
const QColor kOutline(40, 40, 48);
const QColor kPaper(255, 255, 255);
const QColor kPaperShade(214, 220, 230);
const QColor kFolderBack(214, 160, 36);
const QColor kFolderFront(250, 204, 80);
const QColor kDisk(44, 82, 158);
const QColor kDiskDark(28, 52, 104);
const QColor kMetal(198, 204, 212);
const QColor kBadge(200, 40, 40);
const QColor kChip(46, 48, 58);
const QColor kPin(140, 146, 156);
const QColor kAccent(0, 150, 150);

// Coordinates are grid units, not pixels; the painter's scale turns them into pixels, so a 1 by 1
// box covers 2 by 2 pixels at scale 2. fillRect uses neither pen nor brush.
void Box(QPainter& p, qreal x, qreal y, qreal w, qreal h, const QColor& fill) {
    p.fillRect(QRectF(x, y, w, h), fill);
}

// A filled rectangle with a one-unit border, both inside the given cells.
void FramedBox(QPainter& p, qreal x, qreal y, qreal w, qreal h, const QColor& fill,
               const QColor& border = kOutline) {
    // The border is a full box that the fill then covers except for one unit at each side, so w
    // and h must be above 2 for any fill to show.
    Box(p, x, y, w, h, border);
    Box(p, x + 1, y + 1, w - 2, h - 2, fill);
}

void Polygon(QPainter& p, std::initializer_list<QPointF> points, const QColor& fill,
             const QColor& border = kOutline) {
    QPainterPath path;
    bool bFirst = true;
    for (const QPointF& point : points) {
        // The path has to start at the first point; a lineTo there would draw an edge from the
        // origin.
        if (bFirst)
            path.moveTo(point);
        else
            path.lineTo(point);
        bFirst = false;
    }
    path.closeSubpath();
    // The pen is centred on the outline, so points at half units put a one-unit border on whole
    // cells: a line at 1.5 covers 1 to 2. The miter join keeps corners square.
    p.setPen(QPen(border, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPath(path);
    // Helpers leave the painter without pen or brush, the state Save starts with, so no setting
    // leaks into the next shape.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::NoBrush);
}

void Line(QPainter& p, QPointF a, QPointF b, const QColor& colour, qreal width = 1.0) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    p.setPen(Qt::NoPen);
}

void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h, qreal fold) {
    // Outline points lie on half units, so a one-unit pen covers whole pixels.
    const qreal l = x + 0.5, t = y + 0.5, r = x + w - 0.5, b = y + h - 0.5;
    // The top right corner is cut off by the fold: for x 3, width 11 and fold 3 the top edge ends
    // at 10.5 and the right edge starts three units lower at 13.5. With fold 0 both points meet
    // and the page is a plain rectangle.
    Polygon(p, {{l, t}, {r - fold, t}, {r, t + fold}, {r, b}, {l, b}}, kPaper);
    if (fold > 0) {
        Polygon(p, {{r - fold, t}, {r - fold, t + fold}, {r, t + fold}}, kPaperShade);
    }
}

void TextLines(QPainter& p, qreal x, qreal y, qreal w, int nLines) {
    // Lines are one unit high with a one-unit gap, and every second one is two units shorter:
    // width 5 gives 5, 3, 5.
    for (int i = 0; i < nLines; ++i)
        Box(p, x, y + 2 * i, i % 2 ? w - 2 : w, 1, QColor(120, 130, 150));
}

void Folder(QPainter& p) {
    Polygon(p, {{1.5, 3.5}, {5.5, 3.5}, {6.5, 4.5}, {12.5, 4.5}, {12.5, 13.5}, {1.5, 13.5}},
            kFolderBack);
    // Drawn after the back so that it covers the lower part of it.
    Polygon(p, {{3.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}, {1.5, 13.5}}, kFolderFront);
}

void Disk(QPainter& p) {
    Polygon(p, {{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}}, kDisk, kDiskDark);
    Box(p, 4, 2, 8, 5, kMetal);
    Box(p, 9, 3, 2, 3, kDiskDark);
    Box(p, 3, 9, 10, 5, kPaper);
    Box(p, 4, 10, 8, 1, kPaperShade);
    Box(p, 4, 12, 8, 1, kPaperShade);
}

void FormatBadge(QPainter& p) {
    // Takes the lower right corner, 9 to 16 both ways. The three boxes after it form an F.
    FramedBox(p, 9, 9, 7, 7, kBadge, QColor(120, 16, 16));
    Box(p, 11, 10, 1, 5, kPaper);
    Box(p, 11, 10, 4, 1, kPaper);
    Box(p, 11, 12, 3, 1, kPaper);
}

void QuestionMark(QPainter& p, const QRectF& area, const QColor& fill, int nPixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(nPixelSize);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("?"));
    const QRectF bounds = path.boundingRect();
    // The glyph is centred by its outline, not by font metrics, which would include the empty
    // space around it. The result still depends on the font that is found under this name.
    path.translate(area.center() - bounds.center());
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(fill);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::NoBrush);
}

void Chip(QPainter& p, int x, int y, int w, int h, int nPins, int nPinLength) {
    // Whole-number spacing keeps pins on whole pixels, and any remainder stays below the last pin.
    // Height 12 with 4 pins from y 2 gives spacing 3 and pins at 3, 6, 9 and 12. nPins must not be
    // 0.
    const int nSpacing = h / nPins;
    for (int i = 0; i < nPins; ++i) {
        const int nPinY = y + nSpacing / 2 + i * nSpacing;
        // Pins lie outside the body, so the chip takes w + 2 * nPinLength units across: 12 for the
        // 16-unit icon.
        Box(p, x - nPinLength, nPinY, nPinLength, 1, kPin);
        Box(p, x + w, nPinY, nPinLength, 1, kPin);
    }
    Box(p, x, y, w, h, kChip);
    Box(p, x + w / 2 - 1, y, 2, 1, kPin); // the notch that marks pin 1's end
    Box(p, x + 1, y + 1, 1, 1, kAccent);  // and the pin-1 dot
}

// Toolbar images, 16 units square.
const std::pair<const char*, DrawFunction> kToolbarImages[] = {
    {"new", [](QPainter& p) { Page(p, 3, 1, 11, 15, 3); }},
    {"open", [](QPainter& p) { Folder(p); }},
    {"save", [](QPainter& p) { Disk(p); }},
    {"loadformat",
     [](QPainter& p) {
         Folder(p);
         FormatBadge(p);
     }},
    {"saveformatdefault",
     [](QPainter& p) {
         Disk(p);
         FormatBadge(p);
     }},
    {"saveformatas",
     [](QPainter& p) {
         Disk(p);
         // The stroke follows x + y = 16 and so passes just clear of the badge, whose nearest
         // corner is (9, 9).
         Line(p, {1, 15}, {15, 1}, kBadge, 1.5);
         FormatBadge(p);
     }},
    {"cut",
     [](QPainter& p) {
         // The two blades cross at (8, 5); the rings below are their handles.
         Line(p, {5.5, 9}, {10.5, 1}, kOutline, 1.2);
         Line(p, {10.5, 9}, {5.5, 1}, kOutline, 1.2);
         // drawEllipse uses the current pen, which is off at this point, so it is set here and
         // cleared again afterwards.
         p.setPen(QPen(kOutline, 1.2));
         p.drawEllipse(QRectF(2.5, 9.5, 4, 4));
         p.drawEllipse(QRectF(9.5, 9.5, 4, 4));
         p.setPen(Qt::NoPen);
     }},
    {"copy",
     [](QPainter& p) {
         Page(p, 1, 1, 9, 11, 0);
         TextLines(p, 3, 3, 5, 3);
         // The front page is opaque and hides the part of the first page and its lines that lies
         // under it, so the order matters.
         Page(p, 6, 5, 9, 11, 0);
         TextLines(p, 8, 7, 5, 4);
     }},
    {"paste",
     [](QPainter& p) {
         FramedBox(p, 2, 2, 10, 13, QColor(170, 120, 60), QColor(100, 66, 30));
         FramedBox(p, 5, 1, 4, 3, kMetal);
         Page(p, 7, 6, 8, 10, 0);
         TextLines(p, 9, 8, 4, 3);
     }},
    {"print",
     [](QPainter& p) {
         Page(p, 4, 1, 8, 6, 0);
         // The body covers the bottom of the sheet going in, and the printed sheet is then drawn
         // over the body.
         FramedBox(p, 1, 6, 14, 7, kMetal);
         Box(p, 12, 8, 1, 1, QColor(40, 170, 60));
         Page(p, 4, 11, 8, 4, 0);
         TextLines(p, 6, 12, 4, 1);
     }},
    {"about", [](QPainter& p) { QuestionMark(p, QRectF(0, 0, 16, 16), QColor(250, 210, 40), 16); }},
    {"contexthelp",
     [](QPainter& p) {
         Polygon(p,
                 {{1.5, 1.5},
                  {1.5, 12.5},
                  {4.5, 9.5},
                  {6.5, 14.5},
                  {8.5, 13.5},
                  {6.5, 8.5},
                  {10.5, 8.5}},
                 kPaper, QColor(0, 0, 0));
         QuestionMark(p, QRectF(9, 0, 7, 10), QColor(60, 120, 220), 11);
     }},
};

// The application icon on a 16-unit grid (16, 32 and 64 px).
void AppIcon16(QPainter& p) {
    Chip(p, 4, 2, 8, 12, 4, 2);
    Box(p, 5, 6, 6, 1, kAccent);
    Box(p, 5, 8, 4, 1, kAccent);
    Box(p, 5, 10, 5, 1, kAccent);
}

// The same chip on a 24-unit grid (24, 48 and 96 px).
void AppIcon24(QPainter& p) {
    // A separate drawing, because going from 16 to 24 units would need a factor of 1.5 and blur
    // the edges.
    Chip(p, 6, 2, 12, 20, 6, 3);
    Box(p, 8, 7, 8, 1, kAccent);
    Box(p, 8, 10, 6, 1, kAccent);
    Box(p, 8, 13, 7, 1, kAccent);
    Box(p, 8, 16, 5, 1, kAccent);
}

// The document icon: a page with the chip on it (16, 32 and 64 px).
void DocumentIcon16(QPainter& p) {
    Page(p, 2, 0, 12, 16, 4);
    Chip(p, 6, 7, 4, 7, 3, 1);
}

bool Save(const QString& strPath, int nUnits, int nScale, const DrawFunction& draw) {
    QImage image(nUnits * nScale, nUnits * nScale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before anything is drawn.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(nScale, nScale);
        painter.setPen(Qt::NoPen);
        draw(painter);
    }
    // False when the file cannot be written, for instance because its folder does not exist; save
    // creates none.
    return image.save(strPath);
}

} // namespace

int main(int argc, char* argv[]) {
    // Needed before any font is used. It also removes the Qt options it knows from argc, so the
    // argument count is checked afterwards.
    QGuiApplication application(argc, argv);
    if (argc != 2)
        return 2;
    const QDir res(QString::fromLocal8Bit(argv[1]));
    bool bOk = true;
    for (const auto& [pszName, draw] : kToolbarImages) {
        const QString strName = QString::fromLatin1(pszName);
        // Save stands left of && so that it runs even after an earlier failure; one bad file does
        // not stop the rest, but the exit code becomes 1.
        bOk = Save(res.filePath(QStringLiteral("toolbar/%1.png").arg(strName)), 16, 1, draw) && bOk;
        bOk = Save(res.filePath(QStringLiteral("toolbar/%1@2x.png").arg(strName)), 16, 2, draw) &&
              bOk;
    }
    // Gives 16, 32 and 64 pixels from the 16-unit drawings and 24, 48 and 96 from the 24-unit one.
    for (int nScale : {1, 2, 4}) {
        bOk = Save(res.filePath(QStringLiteral("icons/quarnelstone-%1.png").arg(16 * nScale)), 16,
                   nScale, AppIcon16) &&
              bOk;
        bOk = Save(res.filePath(QStringLiteral("icons/quarnelstone-%1.png").arg(24 * nScale)), 24,
                   nScale, AppIcon24) &&
              bOk;
        bOk = Save(res.filePath(QStringLiteral("icons/document-%1.png").arg(16 * nScale)), 16,
                   nScale, DocumentIcon16) &&
              bOk;
    }
    return bOk ? 0 : 1;
}
