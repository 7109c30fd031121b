#pragma once
// One loaded face, as the text folder's own code sees it: the FreeType face that rasterises and the
// HarfBuzz font that shapes, both over the same bytes. Included only by .cpp files of this folder, so that
// FreeType's and HarfBuzz's headers stay out of everyone else's.

#include <freetype/freetype.h>
#include <ft2build.h>
#include <hb.h>

#include <string>
#include <vector>

namespace engine {

struct FontFace {
    std::string fileName;
    std::vector<unsigned char> bytes;  // Both libraries read from here for the face's whole life.
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;  // Scaled to font units: shaping does not depend on the size drawn.
    float unitsPerEm = 1000;
    // In ems, y up: the highest and lowest the face's lines reach, and its extra gap between lines.
    float ascender = 0.8f;
    float descender = -0.2f;
    float lineGap = 0;
    FT_F26Dot6 currentSize = 0;  // What FT_Set_Char_Size was last given, to skip repeating it.

    bool Has(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
};

/// FreeType's words for an error code.
const char* FreeTypeErrorText(FT_Error error);

}  // namespace engine
