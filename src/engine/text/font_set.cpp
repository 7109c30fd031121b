#include "engine/text/font_set.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <freetype/tttables.h>

#include "engine/log.h"
#include "engine/text/font_face.h"
#include "engine/text/rich_text.h"

namespace engine {

namespace {

// FreeType's own table of messages, built the way its error header offers.
// clang-format off
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
const struct {
    int code;
    const char* text;
} kFreeTypeErrors[] =
#include FT_ERRORS_H
// clang-format on

}  // namespace

const char* FreeTypeErrorText(FT_Error error) {
    for (const auto& entry : kFreeTypeErrors) {
        if (entry.text != nullptr && entry.code == error) {
            return entry.text;
        }
    }
    return "unknown FreeType error";
}

struct FontSet::Library {
    FT_Library ft = nullptr;
    ~Library() {
        if (ft != nullptr) {
            FT_Done_FreeType(ft);
        }
    }
};

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "no such file";
        return false;
    }
    // Read whole, at its size: a face is a megabyte, and a character at a time cost the start some 10 ms.
    const auto size = std::filesystem::file_size(path, code);
    std::ifstream file(path, std::ios::binary);
    if (code || !file) {
        error = "cannot be read";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (file.gcount() != static_cast<std::streamsize>(out.size())) {
        error = "cannot be read";
        return false;
    }
    return true;
}

// The face's line extent in ems; the typographic values when the face sets them, else its header's.
void ReadMetrics(FontFace& face) {
    face.unitsPerEm = face.ft->units_per_EM > 0 ? face.ft->units_per_EM : 1000.0f;
    float ascender = face.ft->ascender;
    float descender = face.ft->descender;
    float gap = static_cast<float>(face.ft->height - face.ft->ascender + face.ft->descender);
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.ft, FT_SFNT_OS2));
        os2 != nullptr && os2->version != 0xFFFF && os2->sTypoAscender > 0) {
        ascender = os2->sTypoAscender;
        descender = os2->sTypoDescender;
        gap = os2->sTypoLineGap;
    }
    face.ascender = ascender / face.unitsPerEm;
    face.descender = descender / face.unitsPerEm;
    face.lineGap = std::max(0.0f, gap) / face.unitsPerEm;
}

std::unique_ptr<FontFace> OpenFace(FT_Library library, const std::filesystem::path& path, std::string& error) {
    auto face = std::make_unique<FontFace>();
    face->fileName = path.filename().string();
    std::string cause;
    if (!ReadFile(path, face->bytes, cause)) {
        error = "font " + path.string() + ": " + cause;
        return nullptr;
    }
    if (const FT_Error ftError =
            FT_New_Memory_Face(library, face->bytes.data(), static_cast<FT_Long>(face->bytes.size()), 0, &face->ft)) {
        face->ft = nullptr;
        error = "font " + path.string() + ": cannot be read as a font (" + FreeTypeErrorText(ftError) + ")";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->ft)) {
        error = "font " + path.string() + ": not an outline font";
        return nullptr;
    }
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(face->bytes.data()), static_cast<unsigned>(face->bytes.size()),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* hbFace = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    face->hb = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    ReadMetrics(*face);
    const int upem = static_cast<int>(face->unitsPerEm);
    hb_font_set_scale(face->hb, upem, upem);
    return face;
}

}  // namespace

FontSet::FontSet() : library_(std::make_unique<Library>()) {}

FontSet::~FontSet() {
    for (auto& face : faces_) {
        if (face == nullptr) {
            continue;
        }
        if (face->hb != nullptr) {
            hb_font_destroy(face->hb);
        }
        if (face->ft != nullptr) {
            FT_Done_Face(face->ft);
        }
    }
}

std::unique_ptr<FontSet> FontSet::Load(const std::filesystem::path& folder, std::string* error) {
    std::unique_ptr<FontSet> set(new FontSet());
    std::string message;
    if (const FT_Error ftError = FT_Init_FreeType(&set->library_->ft)) {
        set->library_->ft = nullptr;
        message = std::string("fonts: FreeType cannot start: ") + FreeTypeErrorText(ftError);
    }
    // Each face must hold what it is here for: a swapped or wrong file is caught now, not as boxes later.
    const struct {
        const char* file;
        char32_t sample;
        const char* what;
    } kFaces[kFaceCount] = {{kMainFile, U'가', "Hangul"}, {kThaiFile, U'ก', "Thai letters"}};
    for (int i = 0; i < kFaceCount && message.empty(); ++i) {
        const std::filesystem::path path = folder / kFaces[i].file;
        set->faces_[i] = OpenFace(set->library_->ft, path, message);
        if (message.empty() && !set->faces_[i]->Has(kFaces[i].sample)) {
            message = "font " + path.string() + ": has no " + kFaces[i].what;
        }
    }
    if (!message.empty()) {
        log::Error("{}", message);
        if (error != nullptr) {
            *error = message;
        }
        return nullptr;
    }
    return set;
}

int FontSet::PickFace(char32_t c, int previous) const {
    if (IsThai(c) && faces_[kThaiFace]->Has(c)) {
        return kThaiFace;
    }
    if (IsBlank(c) && previous >= 0 && faces_[previous]->Has(c)) {
        return previous;
    }
    if (!faces_[kMainFace]->Has(c) && faces_[kThaiFace]->Has(c)) {
        return kThaiFace;
    }
    return kMainFace;
}

bool FontSet::Covers(char32_t c) const {
    if (c == '\n' || IsInvisible(c)) {
        return true;
    }
    return std::any_of(std::begin(faces_), std::end(faces_), [c](const auto& face) { return face->Has(c); });
}

std::vector<char32_t> FontSet::MissingCharacters(std::string_view text) const {
    const RichText rich = ParseRichText(text);
    std::vector<char32_t> missing;
    for (std::size_t i = 0; i < rich.chars.size(); ++i) {
        const char32_t c = rich.chars[i];
        if (rich.styles[i].sprite < 0 && !Covers(c) && std::find(missing.begin(), missing.end(), c) == missing.end()) {
            missing.push_back(c);
        }
    }
    return missing;
}

bool IsThai(char32_t c) {
    return c >= 0x0E01 && c <= 0x0E5B;
}

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x00A0 || c == 0x3000;
}

bool IsInvisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

}  // namespace engine
