// Fonts, pens and brushes are persistent objects: Assign through the
// persistent base copies a source of the same kind and refuses any other
// with the conversion error, leaving the target as it was.
#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PenBrush.h"

namespace lumora::test {

namespace {

TEST(PersistentAssign, SameKindCopiesOtherKindsAreRefused) {
  TFont source;
  source.SetName("Arial");
  source.SetHeight(-20);
  source.SetStyle({fsItalic});
  TFont font;
  int changes = 0;
  font.OnChange = [&](TGraphicsObject*) { ++changes; };
  const TPersistent& asPersistent = source;
  font.Assign(asPersistent);
  EXPECT_TRUE(font.SameAs(source));
  EXPECT_EQ(changes, 1);

  TPen pen;
  pen.SetColor(clRed);
  TPen otherPen;
  otherPen.Assign(static_cast<const TPersistent&>(pen));
  EXPECT_EQ(otherPen.Color(), clRed);

  TBrush brush;
  brush.SetColor(clNavy);
  TBrush otherBrush;
  otherBrush.Assign(static_cast<const TPersistent&>(brush));
  EXPECT_EQ(otherBrush.Color(), clNavy);

  EXPECT_THROW(font.Assign(static_cast<const TPersistent&>(pen)), EConvertError);
  EXPECT_THROW(otherBrush.Assign(static_cast<const TPersistent&>(font)), EConvertError);
  EXPECT_EQ(font.Name(), "Arial");
  EXPECT_EQ(otherBrush.Color(), clNavy);
  EXPECT_EQ(changes, 1);
}

} // namespace

} // namespace lumora::test
