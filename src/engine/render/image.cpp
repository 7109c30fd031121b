#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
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
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = path.string() + ": not a readable picture (" + stbi_failure_reason() + ")";
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

namespace {

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error) {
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
    partial += ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        if (!file) {
            error = path.string() + ": cannot create (" + std::strerror(errno) + ")";
            return false;
        }
        file.write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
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
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        return false;
    }
    return true;
}

}  // namespace engine
