/*
 * Reads pictures as RGBA and writes PNG files through the stb libraries. LoadPng copies the pixels
 * into an Image, DecodePng hands over stb's own buffer, and ReadPngSize asks for the size alone.
 * Each returns false with a message that starts with the path, and the two decoders touch `out`
 * only once decoding has succeeded.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

bool LoadPng(const std::filesystem::path& path, Image& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path.string() + ": cannot open (" + std::strerror(errno) + ")";
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = path.string() + ": read failed";
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds; `channels` receives the file's
    // own count and is not used.
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = path.string() + ": not a readable picture (" + stbi_failure_reason() + ")";
        return false;
    }
    out.width = width;
    out.height = height;
    // Widening the width first makes the whole product a std::size_t instead of an int.
    out.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

// The buffer was allocated by stb, so it must go back through stb's own free rather than delete.
void DecodedPixels::Free::operator()(std::uint8_t* pixels) const {
    stbi_image_free(pixels);
}

namespace {

// unique_ptr does not call its deleter on null, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Returns a null File with `error` filled in when opening fails, so callers need only test it and
// return.
File OpenForReading(const std::filesystem::path& path, std::string& error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = path.string() + ": cannot open (" + std::strerror(errno) + ")";
    }
    return file;
}

}  // namespace

bool DecodePng(const std::filesystem::path& path, DecodedPixels& out, std::string& error) {
    // Straight from the file into one buffer: the file's bytes and a second copy of the pixels are never
    // held at once, which matters for a page of 32 MiB.
    const File file = OpenForReading(path, error);
    if (!file) {
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* data = stbi_load_from_file(file.get(), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = path.string() + ": not a readable picture (" + stbi_failure_reason() + ")";
        return false;
    }
    out.width = width;
    out.height = height;
    // Ownership passes to `out`, which also frees any picture it held before, so unlike LoadPng
    // there is no stbi_image_free here.
    out.data.reset(data);
    return true;
}

bool ReadPngSize(const std::filesystem::path& path, int& width, int& height, std::string& error) {
    const File file = OpenForReading(path, error);
    if (!file) {
        return false;
    }
    int channels = 0;
    // Reads only as much of the file as gives its size, without decoding the pixels.
    if (stbi_info_from_file(file.get(), &width, &height, &channels) == 0) {
        error = path.string() + ": not a readable picture (" + stbi_failure_reason() + ")";
        return false;
    }
    return true;
}

namespace {

// The encoder's output callback: `context` is the vector passed to stbi_write_png_to_func, and
// each chunk is added at its end.
void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error) {
    // The encoder trusts the dimensions and reads that many bytes, so the buffer must match
    // exactly: 2 x 3 pixels need 24 bytes. Testing the signs first keeps a negative size out of
    // the unsigned product.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = path.string() + ": the picture to write is empty or malformed";
        return false;
    }
    std::vector<unsigned char> encoded;
    if (stbi_write_png_to_func(Append, &encoded, image.width, image.height, 4, image.pixels.data(), image.width * 4) ==
        0) {
        error = path.string() + ": PNG encoding failed";
        return false;
    }
    // Write beside the target and rename, so that a full disk never leaves half a picture under its name.
    std::filesystem::path partial = path;
    // Appends to the whole name, so "a.png" becomes "a.png.partial" in the same directory.
    partial += ".partial";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = path.string() + ": cannot create (" + std::strerror(errno) + ")";
            return false;
        }
        file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
        // Pushes buffered bytes out now, so that a failed write shows in the test that follows and
        // not unseen in the destructor.
        file.flush();
        if (!file) {
            error = path.string() + ": write failed (" + std::strerror(errno) + ")";
            file.close();
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(partial, path, renameError);
    if (renameError) {
        error = path.string() + ": " + renameError.message();
        // A separate code for the clean-up, whose own failure must not replace the rename error
        // being reported.
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

}  // namespace engine
