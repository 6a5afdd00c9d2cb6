// The containers and the picture: a panel's bevels and border and the area
// its aligned children fill, a group box's etched frame broken by its
// caption, and an image drawn plain, centred, stretched and transparent,
// from PNG data made here with an alpha channel.
#include <png.h>

#include <cstring>

#include "WidgetTestSupport.h"
#include "platform/base/Exception.h"
#include "platform/widgets/GroupBox.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Panel.h"

namespace lumora::test {

namespace {

class ContainerLookTest : public WidgetTest {};

// The outer bevel is never set here, so the test also pins its default, raised. The expected inset
// adds up from the outside: outer bevel 2, border width 3, inner bevel 2, together 7, which leaves
// 7..93 across and 7..53 down for the child.
TEST_F(ContainerLookTest, PanelBevelsFromOutsideIn) {
  auto* panel = Add<TPanel>(10, 10, 100, 60);
  panel->SetBevelInner(bvLowered);
  panel->SetBevelWidth(2);
  panel->SetBorderWidth(3);
  auto* child = Add<TProbe>(0, 0, 10, 10, panel);
  child->SetAlign(alClient);
  ShowAndPaint();
  struct TRing {
    int32_t At; // distance from the edge, on the left side at y 30
    TColor Color;
  } rings[] = {{0, clBtnHighlight}, {1, clBtnHighlight}, // raised outer bevel, 2 wide
               {2, clBtnFace},      {4, clBtnFace},      // the border width
               {5, clBtnShadow},    {6, clBtnShadow}};   // lowered inner bevel
  for (const TRing& r : rings)
    EXPECT_EQ(ColorAt(panel, r.At, 30), Rgb(r.Color)) << r.At;
  EXPECT_EQ(ColorAt(panel, 99, 30), Rgb(clBtnShadow)) << "raised: dark on the right";
  EXPECT_EQ(child->BoundsRect(), (TRect{7, 7, 93, 53})) << "children fill the inside";
  EXPECT_EQ(ColorAt(panel, 7, 30), clRed);
  panel->SetBorderStyle(bsSingle);
  panel->SetBevelOuter(bvNone);
  panel->SetBevelInner(bvNone);
  Application()->ProcessMessages();
  // The sunken edge takes 2 pixels a side, so the client is 96 x 56; with the bevels gone only the
  // border width of 3 insets the child, giving 96 - 3 = 93 and 56 - 3 = 53. Right and bottom match
  // the earlier case by coincidence.
  EXPECT_EQ(child->BoundsRect(), (TRect{3, 3, 93, 53})) << "client edge outside the client";
  EXPECT_EQ(PixelAt(panel, -2, 30), Rgb(clBtnShadow)) << "the sunken edge";
}

TEST_F(ContainerLookTest, PanelCaptionIsCentred) {
  auto* panel = Add<TPanel>(10, 10, 160, 40);
  panel->SetCaption("Panel1");
  ShowAndPaint();
  EXPECT_TRUE(ColorAt(panel, 10, 20) == Rgb(clBtnFace));
  bool text = false;
  // One pixel off the face colour in the 40 columns around the centre, x 80, is enough, so the
  // test doesn't depend on glyph shapes.
  for (int32_t x = 60; x < 100; ++x)
    text |= ColorAt(panel, x, 20) != Rgb(clBtnFace);
  EXPECT_TRUE(text);
}

TEST_F(ContainerLookTest, GroupBoxEtchedFrameStopsAtItsCaption) {
  auto* group = Add<TGroupBox>(10, 10, 160, 100);
  group->SetCaption("Options");
  auto* child = Add<TProbe>(0, 0, 10, 10, group);
  child->SetAlign(alClient);
  ShowAndPaint();
  // Both rectangles come from the box itself, so the checks hold for whatever height the font
  // gives the caption.
  TRect frame = group->FrameRect();
  TRect caption = group->CaptionRect();
  EXPECT_GT(frame.Top, 0);
  EXPECT_EQ(ColorAt(group, 4, frame.Top), Rgb(clBtnShadow)) << "etched: shadow line";
  EXPECT_EQ(ColorAt(group, 4, frame.Top + 1), Rgb(clBtnHighlight)) << "then light";
  EXPECT_EQ(ColorAt(group, 0, 50), Rgb(clBtnShadow));
  EXPECT_EQ(ColorAt(group, 140, frame.Top), Rgb(clBtnShadow));
  EXPECT_EQ(ColorAt(group, caption.Left, frame.Top + 1), Rgb(clBtnFace)) << "broken by the caption";
  EXPECT_EQ(child->Top(), caption.Bottom + 2);
  EXPECT_EQ(child->Left(), 2);
}

// A 4 x 2 PNG: left half opaque red, right half fully transparent blue.
std::string MakePng() {
  uint8_t rgba[4 * 2 * 4];
  for (int i = 0; i < 8; ++i) {
    bool left = i % 4 < 2;
    // The hidden half is blue, not black, so that drawing which ignored alpha would show up as a
    // wrong colour.
    uint8_t px[4] = {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), uint8_t(left ? 255 : 0)};
    std::memcpy(rgba + i * 4, px, 4);
  }
  png_image image;
  // libpng's simplified API needs the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 2;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer the call only reports the size needed; the second call writes the bytes and
  // sets the size really used. A row stride of 0 means tightly packed rows.
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr);
  std::string bytes(size, '\0');
  png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba, 0, nullptr);
  bytes.resize(size);
  return bytes;
}

TEST_F(ContainerLookTest, ImagePlainCentredStretchedAndTransparent) {
  Form->SetColor(clLime);
  auto* image = new TImage(Form);
  image->SetBounds(20, 20, 40, 20);
  image->SetParent(Form);
  image->SetPictureData(MakePng());
  ShowAndPaint();
  EXPECT_EQ(ColorAt(image, 0, 0), clRed);
  EXPECT_EQ(ColorAt(image, 3, 1), clWhite) << "transparent over white when not Transparent";
  EXPECT_EQ(ColorAt(image, 5, 5), clLime) << "outside the picture: the parent";
  image->SetCenter(true);
  // (40 - 4) / 2 = 18 and (20 - 2) / 2 = 9, with the picture kept at its own 4 x 2.
  EXPECT_EQ(image->DestRect(), (TRect{18, 9, 22, 11}));
  EXPECT_EQ(ColorAt(image, 18, 9), clRed);
  EXPECT_EQ(ColorAt(image, 0, 0), clLime);
  // Center is still on, yet the picture now fills the box: each source column covers 10 pixels, so
  // red ends at x 19 and the transparent half starts at 20.
  image->SetStretch(true);
  image->SetTransparent(true);
  EXPECT_EQ(ColorAt(image, 19, 19), clRed) << "stretched: the left half";
  EXPECT_EQ(ColorAt(image, 20, 0), clLime) << "transparent: the parent shows";
  EXPECT_THROW(image->SetPictureData("not a png"), EFileError);
  EXPECT_EQ(image->PictureWidth(), 4) << "a refused picture keeps the old one";
  // Caught by hand because the message is checked too; ADD_FAILURE reports a load that doesn't
  // throw.
  try {
    image->LoadFromFile("/no/such/picture.png");
    ADD_FAILURE();
  } catch (const EFileError& e) {
    EXPECT_STREQ(e.what(), "Cannot read PNG file '/no/such/picture.png'");
  }
}

} // namespace

} // namespace lumora::test
