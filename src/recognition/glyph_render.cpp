#include "recognition/glyph_render.h"

#include <numeric>

int32_t GlyphShape::Width() const {
    return rows.empty() ? 0 : std::accumulate(rows.front().begin(), rows.front().end(), int32_t{0});
}

std::vector<GlyphShape> GlyphShapes(int32_t fontId, std::span<const int32_t> table) {
    std::vector<GlyphShape> shapes;
    GlyphFontSection font;
    if (!FindGlyphFontSection(table, fontId, font)) return shapes;
    GlyphShape shape;
    std::vector<int32_t> row;
    for (const int32_t value : font.entries) {
        if (value > 0) {
            row.push_back(value);
        } else if (value == 0) {
            shape.rows.push_back(std::move(row));
            row.clear();
        } else {
            shape.character = GlyphCharacter(value);
            shapes.push_back(std::move(shape));
            shape = GlyphShape();
            row.clear();
        }
    }
    return shapes;
}

const GlyphShape* FindGlyphShape(const std::vector<GlyphShape>& shapes, char character, int32_t rows, int variant) {
    for (const GlyphShape& shape : shapes) {
        if (shape.character != character || shape.Height() != rows) continue;
        if (variant-- == 0) return &shape;
    }
    return nullptr;
}

void DrawGlyph(ImageBuffer& image, const GlyphShape& shape, int32_t x, int32_t y, Color textColor) {
    for (int32_t row = 0; row < shape.Height(); ++row) {
        int32_t column = x;
        bool text = false;  // rows start with a background run
        for (const int32_t run : shape.rows[static_cast<std::size_t>(row)]) {
            if (text) image.FillRect({column, y + row, column + run - 1, y + row}, textColor);
            column += run;
            text = !text;
        }
    }
}

int32_t DrawGlyphText(ImageBuffer& image, const std::vector<GlyphShape>& shapes, std::string_view text,
                      int32_t rows, int32_t x, int32_t y, Color textColor) {
    std::vector<const GlyphShape*> glyphs;
    for (const char c : text) {
        const GlyphShape* shape = FindGlyphShape(shapes, c, rows);
        if (!shape) return -1;
        glyphs.push_back(shape);
    }
    int32_t column = x;
    for (const GlyphShape* shape : glyphs) {
        DrawGlyph(image, *shape, column, y, textColor);
        column += shape->Width() - 1;  // the next glyph's left border is this one's right border
    }
    return glyphs.empty() ? 0 : column + 1 - x;
}
