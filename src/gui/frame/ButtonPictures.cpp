/*
 * Paints the button pictures and the application icon in code, so that each can be made afresh at
 * several sizes. ButtonIcon() has Render() make a transparent pixmap per device ratio, on which
 * Draw() picks the picture and strokes it through a Sketch. The application icon takes its own
 * way, with a painter scaled from a grid of 64 units. A Sketch carries its pen from one call to
 * the next, and helpers such as Node() and Plus() change it, so a pen must be set again after
 * them. Its fills, in contrast, clear the brush behind them.
 */
#include "gui/frame/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(0x2b, 0x34, 0x40);
const QColor kPaper(0xfc, 0xfd, 0xfe);
const QColor kBlue(0x2a, 0x6f, 0xd6);
const QColor kLightBlue(0xb8, 0xd3, 0xf5);
const QColor kFolder(0xe8, 0xb3, 0x3c);
const QColor kRed(0xc8, 0x32, 0x32);
const QColor kGreen(0x2f, 0xa8, 0x3a);
const QColor kGrey(0x8a, 0x93, 0x9e);

// Draws on the 16 × 15 grid; one-pixel strokes go through the pixel centres so that they
// cover whole device pixels at any integer ratio.
class Sketch {
public:
    explicit Sketch(QPainter& painter) : m_p(painter) {
        m_p.setRenderHint(QPainter::Antialiasing, true);
    }
    // Grid pixel 3 becomes 3.5, and a pen of width 1 around it covers exactly 3 to 4.
    static QPointF At(qreal x, qreal y) { return {x + 0.5, y + 0.5}; }
    void Pen(const QColor& color, qreal width = 1) {
        // The square cap adds half a pen width at both ends, so a line from 1 to 14 colours pixels
        // 1 and 14 in full.
        m_p.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    }
    void RoundPen(const QColor& color, qreal width) {
        m_p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void DashPen(const QColor& color) {
        // The pattern counts in pen widths: one pixel on, one off. The caps must be flat, as
        // square ones would add half a pixel to both ends of a dash and close the gaps.
        QPen pen(color, 1, Qt::CustomDashLine, Qt::FlatCap);
        pen.setDashPattern({1, 1});
        m_p.setPen(pen);
    }
    void Line(qreal x1, qreal y1, qreal x2, qreal y2) { m_p.drawLine(At(x1, y1), At(x2, y2)); }
    // Width and height run between the centres of the strokes, so with a pen of width 1 a box of
    // 10 covers 11 pixels.
    void Box(qreal x, qreal y, qreal w, qreal h, const QColor& fill) {
        m_p.setBrush(fill);
        m_p.drawRect(QRectF(At(x, y), QSizeF(w, h)));
        // Without this the next path or rectangle drawn with no fill of its own would be filled
        // too.
        m_p.setBrush(Qt::NoBrush);
    }
    void Dot(qreal x, qreal y, qreal r, const QColor& fill) {
        m_p.setBrush(fill);
        m_p.drawEllipse(At(x, y), r, r);
        m_p.setBrush(Qt::NoBrush);
    }
    void Shape(std::initializer_list<QPointF> points, const QColor& fill) {
        QPolygonF polygon;
        for (QPointF p : points)
            polygon << At(p.x(), p.y());
        m_p.setBrush(fill);
        m_p.drawPolygon(polygon);
        m_p.setBrush(Qt::NoBrush);
    }
    void Path(const QPainterPath& path, const QColor& fill = Qt::transparent) {
        // A transparent fill stands for none. Qt would otherwise fill an open curve as if its ends
        // were joined.
        m_p.setBrush(fill == Qt::transparent ? QBrush() : QBrush(fill));
        m_p.drawPath(path.translated(0.5, 0.5));
        m_p.setBrush(Qt::NoBrush);
    }
    void Arrowhead(qreal x, qreal y, qreal dx, qreal dy, const QColor& color) {
        // A small filled triangle pointing along (dx, dy) with its tip at (x, y).
        const QPointF tip = At(x, y);
        // The direction should have a length of about 1, since it scales the triangle. With the
        // tip at (7, 0) and direction (0, -1), the tip lies at (7.5, 0.5), the back at (7.5, 4),
        // and the corners 2.5 to either side at (10, 4) and (5, 4).
        const QPointF back = tip - QPointF(dx, dy) * 3.5;
        const QPointF side = QPointF(-dy, dx) * 2.5;
        // The pen stays off afterwards, so a stroke that follows an arrowhead needs a new Pen()
        // call.
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(color);
        m_p.drawPolygon(QPolygonF{tip, back + side, back - side});
        m_p.setBrush(Qt::NoBrush);
    }
    QPainter& painter() { return m_p; }

private:
    QPainter& m_p;
};

void Page(Sketch& s, qreal x, qreal y) {
    s.Pen(kInk);
    // The outline leaves out the upper right corner, and the two lines after it draw the fold. The
    // paper fill hides what lies beneath, which lets Copy overlap two pages.
    s.Shape({{x, y}, {x + 7, y}, {x + 10, y + 3}, {x + 10, y + 13}, {x, y + 13}}, kPaper);
    s.Line(x + 7, y, x + 7, y + 3);
    s.Line(x + 7, y + 3, x + 10, y + 3);
}

// The two curves mirror each other about x = 7.5: every pair of x values adds up to 15, such as 4
// and 11 or 1.5 and 13.5. A change to one needs the same change to the other.
void CurvedArrow(Sketch& s, bool toLeft) {
    QPainterPath path;
    if (toLeft) {
        path.moveTo(4, 5);
        path.cubicTo(9, 1, 15, 5, 12, 11);
    } else {
        path.moveTo(11, 5);
        path.cubicTo(6, 1, 0, 5, 3, 11);
    }
    s.RoundPen(kBlue, 2);
    s.Path(path);
    s.Arrowhead(toLeft ? 1.5 : 13.5, 7, toLeft ? -0.8 : 0.8, 0.6, kBlue);
}

void Node(Sketch& s, qreal x, qreal y, const QColor& fill) {
    s.Pen(kInk);
    s.Dot(x, y, 2, fill);
}

void Plus(Sketch& s, qreal x, qreal y) {
    // With square caps of a pen of width 2 the arms reach 3 from the centre, not 2.
    s.Pen(kGreen, 2);
    s.Line(x - 2, y, x + 2, y);
    s.Line(x, y - 2, x, y + 2);
}

void MirrorHalves(Sketch& s, bool horizontal) {
    s.DashPen(kGrey);
    // The halves keep the same distance from the dashed axis at 7: their inner points lie at 5 and
    // 9.
    if (horizontal) {
        s.Line(7, 0, 7, 14);
        s.Pen(kInk);
        s.Shape({{1, 3}, {5, 7}, {1, 11}}, kBlue);
        s.Shape({{13, 3}, {9, 7}, {13, 11}}, kLightBlue);
    } else {
        s.Line(0, 7, 15, 7);
        s.Pen(kInk);
        s.Shape({{3, 1}, {7, 5}, {11, 1}}, kBlue);
        s.Shape({{3, 13}, {7, 9}, {11, 13}}, kLightBlue);
    }
}

// Every case sets its own pen before it draws and can count on an empty brush. A value without a
// case leaves the pixmap transparent.
void Draw(Sketch& s, ButtonPicture picture) {
    switch (picture) {
    case ButtonPicture::New:
        Page(s, 2, 0);
        s.Pen(kFolder, 2);
        s.Line(11, 9, 11, 13);
        s.Line(9, 11, 13, 11);
        break;
    case ButtonPicture::Open:
        s.Pen(kInk);
        s.Shape({{0, 2}, {5, 2}, {6, 4}, {13, 4}, {13, 13}, {0, 13}}, kFolder);
        s.Shape({{0, 13}, {3, 7}, {15, 7}, {13, 13}}, QColor(0xf6, 0xd2, 0x7a));
        break;
    case ButtonPicture::Copy:
        Page(s, 1, 0);
        Page(s, 5, 1);
        break;
    case ButtonPicture::Undo:
        CurvedArrow(s, true);
        break;
    case ButtonPicture::Redo:
        CurvedArrow(s, false);
        break;
    case ButtonPicture::Grid:
        s.Pen(kGrey);
        // Gives lines at 1, 5, 9 and 13, so the node at (9, 5) sits on a crossing.
        for (int i = 1; i <= 13; i += 4) {
            s.Line(i, 1, i, 13);
            s.Line(1, i, 13, i);
        }
        Node(s, 9, 5, kRed);
        break;
    case ButtonPicture::Select:
        s.DashPen(kInk);
        // Goes to the painter directly, because Box() needs a fill; the brush is empty here, so
        // only the dashes show.
        s.painter().drawRect(QRectF(Sketch::At(1, 1), QSizeF(12, 10)));
        Node(s, 5, 5, kRed);
        Node(s, 9, 8, kRed);
        break;
    case ButtonPicture::Add:
        s.Pen(kGrey);
        s.Line(2, 12, 6, 4);
        Node(s, 2, 12, kGrey);
        Node(s, 6, 4, kGrey);
        Plus(s, 12, 4);
        break;
    case ButtonPicture::Insert: {
        QPainterPath path;
        path.moveTo(1, 12);
        path.cubicTo(4, 2, 10, 2, 14, 12);
        s.RoundPen(kInk, 1.5);
        s.Path(path);
        // Halfway along the curve y is (12 + 3 × 2 + 3 × 2 + 12) / 8 = 4.5, which puts the node on
        // the stroke.
        Node(s, 7.5, 4.5, kGreen);
        Plus(s, 12, 3);
        break;
    }
    case ButtonPicture::Translate:
        s.Pen(kInk, 1.5);
        s.Line(7, 2, 7, 12);
        s.Line(2, 7, 12, 7);
        s.Arrowhead(7, 0, 0, -1, kInk);
        s.Arrowhead(7, 14, 0, 1, kInk);
        s.Arrowhead(0, 7, -1, 0, kInk);
        s.Arrowhead(14, 7, 1, 0, kInk);
        break;
    case ButtonPicture::Rotate: {
        QPainterPath path;
        // Moves to the start of the arc first, or arcTo() would add a straight line from the
        // origin. The arc runs 290 degrees counterclockwise from 60 and leaves a gap of 70 at the
        // right for the arrow.
        path.arcMoveTo(QRectF(2, 1.5, 11, 11), 60);
        path.arcTo(QRectF(2, 1.5, 11, 11), 60, 290);
        s.RoundPen(kBlue, 2);
        s.Path(path);
        s.Arrowhead(12.5, 1.5, 0.6, -0.8, kBlue);
        break;
    }
    case ButtonPicture::Scale:
        s.Pen(kInk);
        s.Box(0, 4, 10, 10, kPaper);
        // Drawn over the large box and sharing its lower left corner: 4 + 10 and 9 + 5 both give
        // 14.
        s.Box(0, 9, 5, 5, kLightBlue);
        s.Pen(kBlue, 1.5);
        s.Line(4, 9, 12, 1);
        s.Arrowhead(14, -1, 0.7, -0.7, kBlue);
        break;
    case ButtonPicture::XMirror:
        MirrorHalves(s, true);
        break;
    case ButtonPicture::YMirror:
        MirrorHalves(s, false);
        break;
    case ButtonPicture::OpenClose: {
        QPainterPath path;
        // The curve ends at (7, 12), short of its start at (3, 12); the two nodes mark the open
        // ends.
        path.moveTo(3, 12);
        path.cubicTo(-2, 4, 6, -1, 10, 3);
        path.cubicTo(14, 7, 11, 12, 7, 12);
        s.RoundPen(kInk, 1.5);
        s.Path(path);
        Node(s, 3, 12, kGreen);
        Node(s, 7, 12, kGrey);
        break;
    }
    case ButtonPicture::FlipNormals:
        s.Pen(kInk);
        s.Line(1, 7, 14, 7);
        s.Pen(kBlue, 1.5);
        s.Line(4, 6, 4, 2);
        s.Arrowhead(4, 0, 0, -1, kBlue);
        s.Pen(kRed, 1.5);
        s.Line(11, 8, 11, 12);
        s.Arrowhead(11, 14, 0, 1, kRed);
        break;
    case ButtonPicture::GridPlane:
        s.Pen(kGrey);
        for (int i = 0; i <= 3; ++i) {
            // The lines stand 3 apart at the top and 4 apart at the foot, which makes the plane
            // seem to lean back.
            s.Line(3 + i * 3, 3, i * 4, 12);
            s.Line(3 - i * 0.75, 3 + i * 3, 12 + i * 1.0, 3 + i * 3);
        }
        break;
    case ButtonPicture::SmoothShading: {
        QRadialGradient shade(Sketch::At(5, 4), 8);
        shade.setColorAt(0, QColor(0xee, 0xf4, 0xfd));
        shade.setColorAt(1, kBlue);
        s.painter().setPen(QPen(kInk, 1));
        // Set past the Sketch, so this brush is not cleared; anything added after the ellipse
        // would be filled with it.
        s.painter().setBrush(shade);
        s.painter().drawEllipse(Sketch::At(7, 7), 6.5, 6.5);
        break;
    }
    case ButtonPicture::Lathe: {
        QPainterPath vase;
        vase.moveTo(4, 0);
        vase.cubicTo(7, 4, 0, 8, 4, 14);
        vase.lineTo(11, 14);
        vase.cubicTo(15, 8, 8, 4, 11, 0);
        vase.closeSubpath();
        s.Pen(kInk);
        s.Path(vase, kLightBlue);
        s.DashPen(kBlue);
        s.Line(7, 0, 7, 14);
        break;
    }
    case ButtonPicture::Prism:
        s.Pen(kInk);
        s.Shape({{1, 5}, {5, 1}, {14, 1}, {10, 5}}, kPaper);
        s.Shape({{10, 5}, {14, 1}, {14, 10}, {10, 14}}, kGrey);
        // The front comes last, so its outline lies over the edges it shares with the top and the
        // side.
        s.Box(1, 5, 9, 9, kLightBlue);
        break;
    }
}

QPixmap Render(ButtonPicture picture, int ratio) {
    QPixmap pixmap(kButtonPictureSize * ratio);
    // Must be set before the painter begins, which then scales the grid by it: at ratio 2 a stroke
    // of width 1 covers two device pixels. Draw() needs to know nothing of the ratio.
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    Sketch sketch(painter);
    Draw(sketch, picture);
    return pixmap;
}

QPixmap RenderApplicationIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of 64: at size 16 the factor is 0.25, and the curve's stroke of
    // 3.5 becomes 0.875 pixels.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient background(0, 4, 0, 60);
    background.setColorAt(0, QColor(0x3d, 0x7f, 0xd1));
    background.setColorAt(1, QColor(0x1f, 0x4f, 0x99));
    p.setPen(Qt::NoPen);
    p.setBrush(background);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 10, 10);
    QPen dotted(QColor(0xc9, 0xdc, 0xf5), 1.5, Qt::CustomDashLine);
    // Counted in pen widths, so 2 means 3 units here; the pen's default square caps then lengthen
    // a dash by 0.75 at both ends.
    dotted.setDashPattern({2, 2});
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{14, 50}, {22, 16}, {42, 22}, {50, 48}});
    QPainterPath curve;
    // The curve starts at the polyline's second point and passes through its third and fourth, so
    // their coordinates must be changed together, here and in the nodes below.
    curve.moveTo(22, 16);
    curve.cubicTo(27, 18, 40, 12, 42, 22);
    curve.cubicTo(44, 32, 40, 40, 50, 48);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
    const std::pair<QPointF, QColor> nodes[] = {{{14, 50}, QColor(0xc9, 0xdc, 0xf5)},
                                                {{22, 16}, QColor(0xc9, 0xdc, 0xf5)},
                                                {{42, 22}, QColor(0xc8, 0x32, 0x32)},
                                                {{50, 48}, QColor(0x32, 0xdc, 0x32)}};
    p.setPen(QPen(QColor(0x10, 0x2a, 0x52), 1));
    // The nodes come last to cover the joints of both lines.
    for (const auto& [at, fill] : nodes) {
        p.setBrush(fill);
        p.drawEllipse(at, 3.5, 3.5);
    }
    return pixmap;
}

} // namespace

QIcon ButtonIcon(ButtonPicture picture) {
    QIcon icon;
    // Qt picks the pixmap that suits the screen's ratio; ratios between these are scaled from one
    // of them.
    for (int ratio : {1, 2, 3})
        icon.addPixmap(Render(picture, ratio));
    return icon;
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(RenderApplicationIcon(size));
    return icon;
}
