// A sample of the graphics layer: framed boxes in the three-dimensional
// look, lines and wrapped text with accelerator underlines, written to a PNG
// file (the first argument, by default lumora-sample.png).
#include <cstdio>
#include <exception>
#include <string>

#include "platform/base/Exception.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GdiHandle.h"

namespace {

// Takes system colours such as clBtnShadow too, because ColorToRGB resolves them before the pen is
// made.
void DrawLineWithPen(HDC dc, TColor color, int x0, int y0, int x1, int y1) {
  const LOGBRUSH brush{BS_SOLID, ColorToRGB(color), 0};
  TPenHandle pen(ExtCreatePen(PS_COSMETIC | PS_SOLID, 1, &brush));
  // Declared after pen and therefore destroyed before it: a GDI pen must not be deleted while it
  // is still selected into a device context.
  TSelectObject<HPEN> select(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  // LineTo leaves out the end point, so callers pass a coordinate one past the last pixel they
  // want.
  LineTo(dc, x1, y1);
}

// A one-pixel frame: top and left in one colour, bottom and right in another.
void Draw3DFrame(HDC dc, const TRect& r, TColor topLeft, TColor bottomRight) {
  DrawLineWithPen(dc, topLeft, r.Left, r.Top, r.Left, r.Bottom - 1);
  DrawLineWithPen(dc, topLeft, r.Left, r.Top, r.Right, r.Top);
  DrawLineWithPen(dc, bottomRight, r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
  // Right and Bottom lie just outside the rectangle: for {10, 10, 230, 110} this line runs down
  // column 229. Drawn last, it repaints the top right pixel that the top line has already
  // coloured.
  DrawLineWithPen(dc, bottomRight, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1);
}

void DrawPanel(TCanvas& canvas, const TRect& r, bool raised, const std::string& caption,
               const std::string& text) {
  canvas.Brush()->SetColor(clBtnFace);
  canvas.FillRect(r);
  // Light is taken to come from the top left, so swapping the two colours is all that turns a
  // raised panel into a sunken one.
  Draw3DFrame(canvas.Handle(), r, raised ? clBtnHighlight : clBtnShadow,
              raised ? clBtnShadow : clBtnHighlight);
  // With a clear brush the text is drawn without a background box of its own, over the panel's
  // face.
  canvas.Brush()->SetStyle(bsClear);
  canvas.Font()->SetStyle({fsBold});
  TRect title{r.Left + 6, r.Top + 4, r.Right - 6, r.Top + 20};
  // The length -1 means the text ends at its null character. Without DT_NOPREFIX an ampersand
  // underlines the next letter, and a doubled one shows as a single ampersand.
  DrawText(canvas.Handle(), caption.c_str(), -1, &title, DT_LEFT | DT_SINGLELINE);
  canvas.Font()->SetStyle({});
  TRect body{r.Left + 6, r.Top + 22, r.Right - 6, r.Bottom - 4};
  DrawText(canvas.Handle(), text.c_str(), -1, &body, DT_WORDBREAK | DT_EXPANDTABS);
}

void DrawSample(TBitmap& bitmap) {
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Brush()->SetColor(clBtnFace);
  canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});

  DrawPanel(canvas, {10, 10, 230, 110}, true, "&Raised panel",
            "Word breaks keep whole words together; an && shows one ampersand.");
  DrawPanel(canvas, {240, 10, 470, 110}, false, "&Sunken panel",
            "Line feeds\nstart new lines,\n&underlined accelerators too.");

  // A white box with a grid of double lines, as the record grid draws them.
  const TRect table{10, 120, 470, 230};
  canvas.Brush()->SetColor(clWindow);
  canvas.FillRect(table);
  Draw3DFrame(canvas.Handle(), table, clBtnShadow, clBtnHighlight);
  // With Top 120 and Bottom 230 the dark lines fall on rows 147, 174, 201 and 228. The last light
  // line lands on row 229, the frame's bottom row, which already has that colour.
  for (int y = table.Top + 27; y < table.Bottom - 1; y += 27) {
    DrawLineWithPen(canvas.Handle(), clBtnShadow, table.Left + 1, y, table.Right - 1, y);
    DrawLineWithPen(canvas.Handle(), clBtnHighlight, table.Left + 1, y + 1, table.Right - 1, y + 1);
  }
  // Stored row by row and read as row * 3 + col: row 1, column 2 is item 5, "1,250.00". Row 0 is
  // the header and row 1 is drawn as selected.
  const char* cells[] = {"Order",    "Customer", "Amount",        "1003",  "Sight Diver",
                         "1,250.00", "1004",     "Cayman Divers", "912.50"};
  const int lefts[] = {table.Left + 4, table.Left + 80, table.Left + 300};
  const int rights[] = {table.Left + 76, table.Left + 296, table.Right - 4};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      canvas.Font()->SetStyle(row == 0 ? TFontStyles{fsUnderline} : TFontStyles{});
      canvas.Font()->SetColor(row == 1 ? clHighlightText : clWindowText);
      canvas.Brush()->SetColor(row == 1 ? clHighlight : clWindow);
      // Row 1 gives 151 to 171, which fits between the line pairs at 147 and 174.
      const TRect cell{lefts[col], table.Top + 4 + row * 27, rights[col],
                       table.Top + 4 + row * 27 + 20};
      // The alignment decides what the x passed to TextRect means: the text's right edge for the
      // amounts, its left edge otherwise. Both have to change together.
      SetTextAlign(canvas.Handle(), col == 2 ? TA_RIGHT : TA_LEFT);
      canvas.TextRect(cell, col == 2 ? cell.Right : cell.Left, cell.Top + 3, cells[row * 3 + col]);
    }
  // The last cell leaves right alignment set, which would put the later TextOut to the left of its
  // x.
  SetTextAlign(canvas.Handle(), TA_LEFT);

  // Lines of a few pen widths, and a focus frame.
  for (int i = 0; i < 4; ++i) {
    canvas.Pen()->SetWidth(i + 1);
    canvas.Pen()->SetColor(i % 2 ? clNavy : clMaroon);
    canvas.MoveTo(20 + i * 40, 280);
    canvas.LineTo(50 + i * 40, 245);
  }
  canvas.Font()->SetColor(clWindowText);
  canvas.Font()->SetName("Tms Rmn");
  // A negative height measures the characters without internal leading; 16 pixels at 96 per inch
  // are 16 * 72 / 96 = 12 points.
  canvas.Font()->SetHeight(-16);
  canvas.Font()->SetStyle({fsItalic});
  canvas.Brush()->SetStyle(bsClear);
  canvas.TextOut(200, 250, "Serif italic, 12 pt");
  canvas.DrawFocusRect({195, 246, 380, 272});
}

} // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "lumora-sample.png";
  try {
    TBitmap bitmap(480, 290);
    DrawSample(bitmap);
    // The success message comes after the try block, so an exception while drawing or saving ends
    // with status 1 and no "Wrote" line.
    bitmap.SaveToPNG(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lumora-demo: %s\n", e.what());
    return 1;
  }
  std::printf("Wrote %s\n", path.c_str());
  return 0;
}
