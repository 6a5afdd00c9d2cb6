// A small program on the window system: a form with a control that paints
// itself (colour bands, text, lines), a sunken edge and a scroll bar, a
// windowless swatch and a button-like label. It runs on a real SDL2 window
// when a display is there, headless otherwise.
//
//   lumora-example-paint                      show the window until it is closed
//   lumora-example-paint --screenshot F.png   paint, show, save what the screen got, quit
//   lumora-example-paint --compare A.png B.png  exit 0 when both hold the same pixels
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Png.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/CustomControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScrollBar.h"

using namespace lumora;

namespace {

// The control that paints: bands, a title and a cross of lines; its scroll
// bar moves a marker band.
class TBandsControl : public TCustomControl {
public:
  explicit TBandsControl(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    Font()->SetHeight(-16);
  }

protected:
  void CreateParams(TCreateParams& p) override {
    TCustomControl::CreateParams(p);
    p.Style |= WS_VSCROLL;
    p.ExStyle |= WS_EX_CLIENTEDGE;
  }
  void CreateWnd() override {
    TCustomControl::CreateWnd();
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 9;
    si.nPage = 3;
    si.nPos = FMarker;
    SetScrollInfo(Handle(), SB_VERT, &si, true);
  }
  void WMVScroll(TWMScroll& m) override {
    int pos = FMarker;
    switch (m.ScrollCode()) {
    case SB_LINEUP:
      --pos;
      break;
    case SB_LINEDOWN:
      ++pos;
      break;
    case SB_PAGEUP:
      pos -= 3;
      break;
    case SB_PAGEDOWN:
      pos += 3;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      pos = m.Pos();
      break;
    default:
      return;
    }
    SCROLLINFO si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    FMarker = SetScrollInfo(Handle(), SB_VERT, &si, true);
    Invalidate();
  }
  void Paint() override {
    static const TColor bands[] = {clNavy, clTeal, clOlive, clMaroon, clPurple, clGreen};
    TRect r = ClientRect();
    int32_t h = r.Height() / 10;
    for (int32_t i = 0; i < 10; ++i) {
      Canvas()->Brush()->SetColor(i == FMarker ? clYellow : bands[i % 6]);
      Canvas()->FillRect({r.Left, r.Top + i * h, r.Right, i == 9 ? r.Bottom : r.Top + (i + 1) * h});
    }
    Canvas()->Pen()->SetColor(clWhite);
    Canvas()->MoveTo(0, 0);
    Canvas()->LineTo(r.Right, r.Bottom);
    Canvas()->MoveTo(r.Right - 1, 0);
    Canvas()->LineTo(-1, r.Bottom);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Font()->Assign(*Font());
    Canvas()->Font()->SetColor(clWhite);
    TRect text = r;
    DrawText(Canvas()->Handle(), "Lumora paints here", -1, &text,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }

private:
  int FMarker = 2;
};

// A windowless swatch that paints on the form.
class TSwatch : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;

protected:
  void Paint() override {
    TRect r = ClientRect();
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(r);
    Canvas()->Brush()->SetColor(clBlack);
    Canvas()->FrameRect(r);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Font()->SetColor(clWhite);
    Canvas()->TextOut(6, 4, "Swatch");
  }
};

class TExampleForm : public TForm {
public:
  explicit TExampleForm(TComponent* owner) : TForm(owner) {
    SetCaption("Lumora example");
    SetPosition(poScreenCenter);
    SetBorderStyle(bsSingle);
    SetClientWidth(360);
    SetClientHeight(240);
    auto* bands = new TBandsControl(this);
    bands->SetBounds(12, 12, 240, 216);
    bands->SetParent(this);
    auto* swatch = new TSwatch(this);
    swatch->SetBounds(264, 12, 84, 40);
    swatch->SetParent(this);
    swatch->SetHint("A windowless control|It paints on the form");
    swatch->SetShowHint(true);
    SetActiveControl(bands);
  }
};

bool SamePixels(const std::string& a, const std::string& b) {
  TSurface sa = LoadSurfaceFromPNG(a), sb = LoadSurfaceFromPNG(b);
  if (sa.Width() != sb.Width() || sa.Height() != sb.Height()) {
    std::fprintf(stderr, "sizes differ: %dx%d and %dx%d\n", sa.Width(), sa.Height(), sb.Width(),
                 sb.Height());
    return false;
  }
  int differing = 0;
  for (int y = 0; y < sa.Height(); ++y)
    for (int x = 0; x < sa.Width(); ++x)
      if (sa.Pixel(x, y) != sb.Pixel(x, y) && differing++ < 5)
        std::fprintf(stderr, "pixel %d,%d: %06x and %06x\n", x, y, sa.Pixel(x, y), sb.Pixel(x, y));
  if (differing) std::fprintf(stderr, "%d pixels differ\n", differing);
  return differing == 0;
}

// Lets the backend map the window and report its first events, then paints.
void Settle() {
  for (int i = 0; i < 10; ++i) {
    Application()->ProcessMessages();
    Application()->WaitForInput(20);
  }
  Application()->ProcessMessages();
}

int Screenshot(TForm* form, const std::string& path) {
  Settle();
  TSurface shown;
  if (!CurrentBackend()->ReadPresentedPixels(form->Handle(), shown)) {
    SaveFormToPNG(form, path);
  } else {
    SaveSurfaceToPNG(shown, path);
  }
  std::printf("%s backend: wrote %s\n", CurrentBackend()->Name(), path.c_str());
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 4 && std::strcmp(argv[1], "--compare") == 0)
      return SamePixels(argv[2], argv[3]) ? 0 : 1;
    Application()->SetTitle("Lumora example");
    Application()->SetExeName(argv[0]);
    auto* form = Application()->CreateForm<TExampleForm>();
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
      form->Show();
      return Screenshot(form, argv[2]);
    }
    Application()->Run();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
