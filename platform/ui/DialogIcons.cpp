// The message dialogs' pictures (see DialogIcons.h). Each kind is a function
// that tells the colour of a point of the 32 x 32 square, or clNone where
// the picture leaves the background; DialogIcon samples it.
#include "platform/ui/DialogIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumora {

namespace {

struct TPt {
  double X, Y;
};

constexpr TPt kCentre{16, 16};
constexpr double kDiscRadius = 15;
constexpr double kDiscEdge = 1.4; // width of the darker rim

constexpr TColor kBlue = RGB(0x1E, 0x5A, 0xC8), kBlueEdge = RGB(0x0C, 0x2E, 0x7A);
constexpr TColor kRed = RGB(0xD2, 0x24, 0x1E), kRedEdge = RGB(0x7E, 0x10, 0x0C);
constexpr TColor kYellow = RGB(0xF8, 0xD2, 0x24), kYellowEdge = RGB(0x86, 0x62, 0x00);

double Distance(TPt a, TPt b) {
  return std::hypot(a.X - b.X, a.Y - b.Y);
}

bool InDisc(TPt p, TPt centre, double radius) {
  return Distance(p, centre) <= radius;
}

// Within `halfWidth` of the segment a-b: a bar with round ends.
bool InBar(TPt p, TPt a, TPt b, double halfWidth) {
  double dx = b.X - a.X, dy = b.Y - a.Y;
  double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return Distance(p, {a.X + t * dx, a.Y + t * dy}) <= halfWidth;
}

// A disc with a darker rim, the symbol drawn over it in white.
TColor OnDisc(TPt p, bool symbol, TColor body, TColor edge) {
  double d = Distance(p, kCentre);
  if (d > kDiscRadius) return clNone;
  if (symbol) return clWhite;
  return d > kDiscRadius - kDiscEdge ? edge : body;
}

TColor Question(TPt p) {
  // The hook: a ring around its centre from the left (165 degrees,
  // counter-clockwise from the right) over the top to straight below it.
  const TPt hook{16, 12.5};
  const double radius = 5.2, half = 2.0;
  double angle = std::atan2(hook.Y - p.Y, p.X - hook.X) * 180 / std::numbers::pi;
  bool ring = std::abs(Distance(p, hook) - radius) <= half && angle >= -90 && angle <= 165;
  const double start = 165 * std::numbers::pi / 180;
  TPt cap{hook.X + radius * std::cos(start), hook.Y - radius * std::sin(start)};
  bool mark = ring || InDisc(p, cap, half) || InBar(p, {16, 17.7}, {16, 19.8}, half) ||
              InDisc(p, {16, 24.6}, 2.2);
  return OnDisc(p, mark, kBlue, kBlueEdge);
}

TColor Information(TPt p) {
  bool mark = InDisc(p, {16, 9}, 2.4) || InBar(p, {16, 13.8}, {16, 23.5}, 2.2);
  return OnDisc(p, mark, kBlue, kBlueEdge);
}

TColor Error(TPt p) {
  bool mark = InBar(p, {11, 11}, {21, 21}, 2.4) || InBar(p, {21, 11}, {11, 21}, 2.4);
  return OnDisc(p, mark, kRed, kRedEdge);
}

// Which side of the line a-b the point lies on (positive: left, y down).
double Side(TPt p, TPt a, TPt b) {
  return (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
}

TColor Warning(TPt p) {
  const TPt top{16, 2}, left{1.5, 29.5}, right{30.5, 29.5};
  double s1 = Side(p, top, left), s2 = Side(p, left, right), s3 = Side(p, right, top);
  bool inside = (s1 <= 0 && s2 <= 0 && s3 <= 0) || (s1 >= 0 && s2 >= 0 && s3 >= 0);
  // The rim lies along the sides, rounding the corners on the outside.
  auto nearSides = [&](double w) {
    return InBar(p, top, left, w) || InBar(p, left, right, w) || InBar(p, right, top, w);
  };
  if (!inside && !nearSides(0.6)) return clNone;
  if (InBar(p, {16, 10.5}, {16, 19.5}, 2.1) || InDisc(p, {16, 24.5}, 2.2)) return clBlack;
  return nearSides(1.6) ? kYellowEdge : kYellow;
}

using TPicture = TColor (*)(TPt);

TPicture PictureOf(TMsgDlgType Kind) {
  switch (Kind) {
  case mtConfirmation:
    return Question;
  case mtInformation:
    return Information;
  case mtWarning:
    return Warning;
  case mtError:
    return Error;
  case mtCustom:
    break;
  }
  return nullptr;
}

} // namespace

TSurface DialogIcon(TMsgDlgType Kind, TColor Background) {
  TPicture picture = PictureOf(Kind);
  if (!picture) return {};
  constexpr int kSamples = 4; // a side: 16 samples a pixel
  TColor back = ColorToRGB(Background);
  TSurface s(DialogIconSize, DialogIconSize);
  for (int32_t y = 0; y < DialogIconSize; ++y)
    for (int32_t x = 0; x < DialogIconSize; ++x) {
      int r = 0, g = 0, b = 0;
      for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
          TColor c = picture({x + (j + 0.5) / kSamples, y + (i + 0.5) / kSamples});
          if (c == clNone) c = back;
          r += GetRValue(c);
          g += GetGValue(c);
          b += GetBValue(c);
        }
      constexpr int n = kSamples * kSamples;
      s.SetPixel(x, y,
                 ColorToPixel(RGB(uint8_t((r + n / 2) / n), uint8_t((g + n / 2) / n),
                                  uint8_t((b + n / 2) / n))));
    }
  return s;
}

} // namespace lumora
