#pragma once
// The turtle graphics component: up to 256 turtles, each with a position,
// a heading, a pen colour and a pen width, drawing into a screen-sized
// off-screen bitmap that a scrolling window shows around a centred view.
// Every move draws its segment into the bitmap (the lasting picture) and
// straight onto the window; each active turtle shows as a triangle drawn
// in XOR mode, so drawing it again removes it.
//
// Coordinates: world (origin at the bitmap's centre, y up) for SetPos,
// PosX, PosY and the mouse events; bitmap (origin top-left, y down) in the
// turtle table; window (the client area) for the window canvas.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "turtle/Extended.h"
#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

// One turtle, in bitmap coordinates. A turtle never used is all zero: at
// the bitmap's top-left corner, heading up, black, width 0.
struct TTurtleRec {
    double x;
    double y;
    // Degrees: 0 points up the screen, positive angles turn clockwise.
    double heading;
    vcl::TColor color;
    // 0 draws one pixel wide, as 1 does.
    int width;
};

// Makes TTurtle known to form definitions, with its published properties.
// Creating a TTurtle does this too; a program that reads a definition naming
// TTurtle before it creates one calls it first. Any number of calls is fine.
void RegisterTurtleClasses();

class TTurtle : public vcl::TScrollingWinControl {
public:
    static constexpr int kTurtleCount = 256;

    explicit TTurtle(vcl::TComponent* owner);
    ~TTurtle() override;

    // Commands on the current turtle (Num). A value that would make a
    // position or heading NaN, infinite or too large for a double leaves
    // it as it was (the command still redraws the cursor and the segment);
    // positions too large for a pixel coordinate draw clipped at the
    // 32-bit limits.
    void SetPos(double x, double y);
    void Forward(double distance);
    void TurnLeft(double angle);
    void TurnRight(double angle);
    // One pen state for all turtles.
    void PenUp();
    void PenDown();
    // Switches every cursor off for good.
    void HideCursor();
    // The current turtle's own cursor: hidden, it draws on without showing
    // (its stamps included); shown again, it shows where it stands. A
    // turtle shows until it is hidden. IsVisible is false once HideCursor
    // has switched every cursor off.
    void ShowTurtle();
    void HideTurtle();
    bool IsVisible() const;

    // More commands on the current turtle. Each draws into the bitmap and
    // onto the window as moves do, taking the cursor off first and putting
    // it back after; values that are NaN or infinite change nothing.
    //
    // An arc of `extent` degrees on a circle of `radius` pixels whose
    // centre lies `radius` to the turtle's left (to its right for a
    // negative radius), as straight moves whose chords stay within half a
    // pixel of the circle; a negative extent runs the arc backwards. The
    // heading ends turned by `extent`, to the left for a positive radius.
    void Circle(double radius, double extent = 360);
    // The same arc as a regular polygon of `steps` sides (at most 65,536);
    // below 1, steps are chosen as above.
    void Circle(double radius, double extent, int steps);
    // Starts tracing an outline to fill: the current turtle's pixel now
    // and after each of its moves, also with the pen up. Called again, it
    // starts anew.
    void BeginFill();
    // Fills the outline traced since BeginFill with the component's Brush
    // (its colour and style), crossings by the PolyFillMode of the
    // picture's canvas (alternate unless set to winding), then draws the
    // lines of the traced moves again, so the pen's outline stays on top.
    // Without a BeginFill on the current turtle it does nothing.
    void EndFill();
    // Whether the current turtle is tracing an outline to fill.
    bool Filling() const;
    // A dot of the turtle's pen colour, `diameter` pixels across, centred
    // on the turtle's pixel; nothing for a diameter below half a pixel.
    void Dot(double diameter);
    // The same dot in `color`, whatever the turtle's.
    void Dot(double diameter, vcl::TColor color);
    // `text` (UTF-8) in the component's Font, with its top-left corner at
    // the turtle's pixel, over the picture (no background box).
    void Write(const std::string& text);
    // Draws the turtle's cursor triangle into the picture in the turtle's
    // colour, where it stays when the turtle moves on.
    void Stamp();
    double Heading() const;
    // An absolute heading in degrees: 0 points up, 90 right.
    void SetHeading(double angle);
    // SetPos(0, 0), drawing when the pen is down, then heading 0.
    void Home();
    // SetPos with the other coordinate as it is.
    void SetX(double x);
    void SetY(double y);
    // Moves to the world point (x, y) without drawing, whatever the pen.
    void Teleport(double x, double y);
    // From the current turtle to the world point (x, y).
    double Distance(double x, double y) const;
    // The heading (-180 up to 180, 0 up, clockwise) that points the
    // current turtle at the world point (x, y); 0 from the point itself.
    double Towards(double x, double y) const;

    // Fills the picture with BGColor through the bitmap canvas's brush and
    // sends every active turtle home.
    void Clear();
    void HomeAll();
    void CenterView();

    // Published properties.
    vcl::TAlign align() const { return Align(); }
    void Setalign(vcl::TAlign value) { SetAlign(value); }
    bool BeamEnabled() const { return FBeamEnabled; }
    void SetBeamEnabled(bool value) { FBeamEnabled = value; }
    vcl::TColor BGColor() const { return FBGColor; }
    // Clears, also when the colour is the one already set.
    void SetBGColor(vcl::TColor value);
    vcl::TPen* Pen() const { return FPen.get(); }
    // The component keeps its own pen and brush; these copy the attributes
    // of `value` into them, raising their change notifications.
    void SetPen(vcl::TPen* value);
    vcl::TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(vcl::TBrush* value);
    // The bitmap's canvas; invalidates the window so that what the caller
    // draws shows at the next paint.
    vcl::TCanvas* Canvas() { return GetCanvas(); }
    vcl::TCanvas* GetCanvas();
    // The bitmap pixel under the latest move's end point, read after its
    // line was drawn; $FFFFFFFF when that point lies outside the bitmap.
    vcl::TColor Color() const { return FColor; }
    // The bitmap canvas's font.
    vcl::TFont* Font() const { return FFont; }
    void SetFont(vcl::TFont* value);
    int TurtleHeight() const { return FTurtleHeight; }
    void SetTurtleHeight(int value) { FTurtleHeight = value; }
    int Num() const { return FNum; }
    // 0..255 selects (and activates) a turtle, -1..-255 deactivates one and
    // selects turtle 0; other values are ignored.
    void SetNum(int value);
    int PosX() const { return GetPosX(); }
    int GetPosX() const;
    int PosY() const { return GetPosY(); }
    int GetPosY() const;
    bool WriteRel() const { return FWriteRel; }
    void SetWriteRel(bool value) { FWriteRel = value; }
    int CanvasWidth() const { return FCanvasWidth; }
    int CanvasHeight() const { return FCanvasHeight; }

    // Read access for programs that inspect the picture or a turtle.
    const TTurtleRec& Turtles(int index) const { return FTurtles.at(static_cast<std::size_t>(index)); }
    bool CursorVisible() const { return FCursorVisible; }
    bool PenIsDown() const { return FPenIsDown; }
    vcl::TBitmap* Bitmap() const { return FBitmap.get(); }
    vcl::TControlCanvas* WindowCanvas() const { return FWindowCanvas.get(); }

    void WMPaint(vcl::TWMPaint& message) override;
    void WMSize(vcl::TWMSize& message) override;

    // Arrive in window coordinates; the events they raise get the world
    // coordinates of that pixel.
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void MouseMove(vcl::TShiftState shift, int x, int y) override;
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

protected:
    // Toggles the current turtle's cursor on the window.
    void DrawCursor();
    void DrawSegmentOnWindow();
    void DrawSegmentOnBitmap();

    // Each move of a turtle with an open fill adds its segment to the trace.
    void TraceFill();

    // Change notifications of Pen, Brush and Font.
    void PenChanged(vcl::TObject* sender = nullptr);
    void BrushChanged(vcl::TObject* sender = nullptr);
    void FontChanged(vcl::TObject* sender = nullptr);

private:
    std::array<TTurtleRec, kTurtleCount> FTurtles{};
    bool FWriteRel = false;
    int FNum = 0;
    bool FBeamEnabled = false;
    int FTurtleHeight = 0;
    std::unique_ptr<vcl::TPen> FPen;
    std::unique_ptr<vcl::TBrush> FBrush;
    vcl::TColor FColor = 0;
    vcl::TColor FBGColor = 0;
    vcl::TFont* FFont = nullptr;
    bool FCursorVisible = false;
    bool FPenIsDown = false;
    std::unique_ptr<vcl::TBitmap> FBitmap;
    int FCanvasWidth = 0;
    int FCanvasHeight = 0;
    std::unique_ptr<vcl::TControlCanvas> FWindowCanvas;
    // What the component keeps between commands to draw them quickly (its
    // cursor drawn last, the last headings' sines and cursor pixels), in
    // turtle/TurtleDrawCache.h, which only the component's sources see.
    struct TCursorShape;
    struct THeading;
    struct TCursorDrawing;
    struct TDrawCache;
    std::unique_ptr<TDrawCache> FCache;
    THeading& KnownHeading(double heading);
    // A heading other than the one asked for last: found, or made in place
    // of the oldest.
    THeading& FindHeading(double heading);
    THeading& Reach(double heading, int height);
    // Gives up a heading's pixels, handing them to the cursor drawn last if
    // they are its own.
    void DropHeadingPixels(THeading& h);

    // Whether the current turtle shows a cursor; the cache's last cursor is
    // then its cursor as the turtle now stands.
    bool ShowsCursor();
    // Makes the cache's last cursor the current turtle's cursor.
    void MakeCursor();
    // The current turtle's cursor as a path over `corners`; false when it
    // shows none.
    bool CursorPath(vcl::TCanvasPath& path, std::array<vcl::TPoint, 4>& corners);
    // The cursor that shows, as a command that changes the turtle takes it
    // off; false when none shows.
    bool TakeOffCursor(TCursorDrawing& off);
    // The latest move's segment on the window, over `ends`, drawn in `mode`;
    // false when the pen is up. Leaves the window's pen position at its end.
    bool SegmentPath(vcl::TCanvasPath& path, std::array<vcl::TPoint, 2>& ends, vcl::TPenMode mode);
    // What a command draws on the window, in one stretch of its surface:
    // `off` taken off, `segment` drawn, the current cursor put on when `on`.
    void DrawOnWindow(const TCursorDrawing* off, const vcl::TCanvasPath* segment, bool on);
    // The window's pen as drawing the segment and cursor with it leaves it;
    // the paths drawn, the pixels given up while they were made go.
    void LeaveWindowPen(bool cursor);

    // What BeginFill started tracing, per turtle: where the outline began
    // and each move since, with the pen that drew it, to draw it again.
    struct TFillSegment {
        double fromX = 0, fromY = 0;
        vcl::TPoint to;
        vcl::TColor color = 0;
        int width = 0;
        bool drawn = false;
    };
    struct TFillTrace {
        bool open = false;
        vcl::TPoint start;
        std::vector<TFillSegment> segments;
    };
    std::array<TFillTrace, kTurtleCount> FFills;
    // Turtles with an open fill: while there are none, a move has nothing to trace.
    int FOpenFills = 0;
    // Turtles whose own cursor is hidden (HideTurtle).
    std::array<bool, kTurtleCount> FHidden{};
};
