/*
 * Draws batches of textured quads through OpenGL ES and remembers the GL state it has set, so that
 * repeated settings cost no call. Create runs Build, which links two programs from one vertex
 * shader and fills a fixed index buffer. A frame then goes from BeginFrame and SetTransform to
 * UploadVertices and DrawQuads, which picks the program, textures and blending and points the
 * attributes at its vertices. The remembered state holds only while no other code changes the same
 * context. Colours stay premultiplied by alpha from the texture to the blending.
 */
#include "engine/platform/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace engine {

namespace {

// One shader for every material: the vertex's effect bytes say how far to grey, whiten, light up and add.
// GLSL ES 1.00, which both 2.0 and 3.0 contexts take. It comes in two builds: one reads a single texture, the
// other a colour texture and a glyph page together, each quad reading the one its vertices name; only draw
// calls that hold both pay for the second.
constexpr const char* kVertexShader = R"(#version 100
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColour;
attribute vec4 aEffect;
attribute vec4 aGlow;
attribute float aCoverage;
uniform vec4 uTransform;
varying highp vec2 vUv;
varying mediump vec4 vColour;
varying mediump vec4 vEffect;
varying mediump vec4 vGlow;
varying mediump float vCoverage;
void main() {
    vUv = aUv;
    vColour = aColour;
    vEffect = aEffect;
    vGlow = aGlow;
    vCoverage = aCoverage;
    gl_Position = vec4(aPosition * uTransform.xy + uTransform.zw, 0.0, 1.0);
}
)";

// The variant text goes in front of kFragmentShader because #version must open a shader's source;
// SAMPLE is then the only difference between the two programs.
constexpr const char* kOneTexture = "#version 100\n#define SAMPLE texture2D(uTexture, vUv)\n";
constexpr const char* kTwoTextures =
    "#version 100\n#define SAMPLE (vCoverage > 0.5 ? texture2D(uCoverage, vUv) : texture2D(uTexture, vUv))\n";
// Colours here are premultiplied, so white is vec3(c.a) and the glow is scaled by c.a to keep
// clear texels clear. Lowering only the output alpha leaves more of the background under the same
// colour: with vEffect.w at 1 the alpha is 0 and the quad is purely added, even under the normal
// blend function.
constexpr const char* kFragmentShader = R"(precision mediump float;
uniform sampler2D uTexture;
uniform sampler2D uCoverage;
varying highp vec2 vUv;
varying vec4 vColour;
varying vec4 vEffect;
varying vec4 vGlow;
varying float vCoverage;
void main() {
    vec4 c = SAMPLE * vColour;
    c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), vEffect.y);
    c.rgb = mix(c.rgb, vec3(c.a), vEffect.x);
    c.rgb += vGlow.rgb * vGlow.a * vEffect.z * c.a;
    gl_FragColor = vec4(c.rgb, c.a * (1.0 - vEffect.w));
}
)";

constexpr int kMaxQuadsPerDraw = 16384;  // 16-bit indices reach 65536 vertices.
constexpr GLuint kAttributes = 6;
// The position in this list is the attribute's location: BuildProgram binds the names in this
// order and PointAttributes uses the same numbers, so all three must change together.
constexpr const char* kAttributeNames[kAttributes] = {"aPosition", "aUv", "aColour", "aEffect", "aGlow", "aCoverage"};

// glGetString gives null on failure, and a std::string must not be made from null, hence the empty
// text.
std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

// Joins the sources in order into one shader; each must be null-terminated, as no lengths are
// passed. Returns 0 with the compiler's log in `error` on failure, which no real shader name can
// equal.
GLuint Compile(GLenum kind, std::initializer_list<const char*> sources, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const std::vector<const char*> parts(sources);
    glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        error = std::string("the sprite shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// A failed Build drops the half-made device, whose destructor then releases whatever had been
// created up to that point.
std::unique_ptr<GlDevice> GlDevice::Create(int glesVersion, std::string& error) {
    std::unique_ptr<GlDevice> device(new GlDevice());
    if (!device->Build(glesVersion, error)) {
        return nullptr;
    }
    return device;
}

bool GlDevice::Build(int glesVersion, std::string& error) {
    glesVersion_ = glesVersion;
    info_.api = GlText(GL_VERSION);
    info_.renderer = GlText(GL_RENDERER);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // maxSize stays 0 if the query yields nothing, and 2048 stands in for it.
    info_.maxTextureSize = maxSize > 0 ? maxSize : 2048;

    const GLuint vertex = Compile(GL_VERTEX_SHADER, {kVertexShader}, error);
    if (vertex == 0) {
        return false;
    }
    // The second program is not tried once the first has failed. Both share the vertex shader,
    // which GL keeps alive while it is attached, so it can be deleted here whatever the outcome.
    const bool built = BuildProgram(programs_[0], vertex, kOneTexture, error) &&
                       BuildProgram(programs_[1], vertex, kTwoTextures, error);
    glDeleteShader(vertex);
    if (!built) {
        return false;
    }
    current_ = -1;  // Building left the last program in use.
    UseProgram(0);
    for (GLuint i = 0; i < kAttributes; ++i) {
        glEnableVertexAttribArray(i);
    }

    // Quad q uses vertices 4q to 4q+3 as two triangles sharing a diagonal: q = 1 gives 4 5 6 and 4
    // 6 7. The last quad starts at 16383 * 4 = 65532 and ends at 65535, the highest value 16 bits
    // hold.
    std::vector<std::uint16_t> indices(static_cast<std::size_t>(kMaxQuadsPerDraw) * 6);
    for (int q = 0; q < kMaxQuadsPerDraw; ++q) {
        const auto base = static_cast<std::uint16_t>(q * 4);
        const std::uint16_t quad[6] = {
            base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2),
            base, static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
    }
    glGenBuffers(1, &indexBuffer_);
    // This binding is left in place for good: DrawQuads passes a null offset and relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // Mirrored sprites turn their corners round.
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    activeUnit_ = 0;
    // Rows arrive tightly packed. With GL's default alignment of 4, a one-byte-per-pixel image 5
    // wide would be read as if each row took 8 bytes, and would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL holds an error until it is asked for, so one check here covers the calls above.
    if (glGetError() != GL_NO_ERROR) {
        error = "the graphics context refused the sprite renderer's set-up";
        return false;
    }
    return true;
}

// Links one variant with the shared vertex shader and sets the uniforms that stay fixed. The name
// is stored before linking, so after a failure the device's destructor still deletes the program.
bool GlDevice::BuildProgram(Program& program, std::uint32_t vertex, const char* variant, std::string& error) {
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, {variant, kFragmentShader}, error);
    if (fragment == 0) {
        return false;
    }
    program.name = glCreateProgram();
    glAttachShader(program.name, vertex);
    glAttachShader(program.name, fragment);
    for (GLuint i = 0; i < kAttributes; ++i) {
        // Locations take effect only at the next link, so they must be bound before glLinkProgram.
        glBindAttribLocation(program.name, i, kAttributeNames[i]);
    }
    glLinkProgram(program.name);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program.name, sizeof(log) - 1, nullptr, log);
        error = std::string("the sprite shader does not link: ") + log;
        return false;
    }
    // glUniform calls write to the program in use, so it has to be selected before the sampler
    // units are set.
    glUseProgram(program.name);
    program.transform = glGetUniformLocation(program.name, "uTransform");
    glUniform1i(glGetUniformLocation(program.name, "uTexture"), 0);
    // The one-texture variant never reads uCoverage, so the linker may drop it and report -1.
    if (const GLint coverage = glGetUniformLocation(program.name, "uCoverage"); coverage >= 0) {
        glUniform1i(coverage, 1);
    }
    program.transformSet = false;
    return true;
}

// Makes a program current and brings its transform up to date. Uniforms belong to a program, so
// each has its own transformSet flag, and the switch must come before the upload or the values
// would land in the other program.
void GlDevice::UseProgram(int which) {
    Program& program = programs_[which];
    if (current_ != which) {
        glUseProgram(program.name);
        current_ = which;
    }
    if (!program.transformSet) {
        glUniform4f(program.transform, transform_[0], transform_[1], transform_[2], transform_[3]);
        program.transformSet = true;
    }
}

void GlDevice::Bind(int unit, std::uint32_t texture) {
    if (bound_[unit] == texture) {
        return;
    }
    if (activeUnit_ != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    bound_[unit] = texture;
}

// formats_ doubles as the list of living textures, so those not destroyed by hand are released
// here. The checks for 0 matter when Build stopped part-way.
GlDevice::~GlDevice() {
    for (const auto& [id, format] : formats_) {
        const GLuint name = id;
        glDeleteTextures(1, &name);
    }
    if (vertexBuffer_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    if (indexBuffer_ != 0) {
        glDeleteBuffers(1, &indexBuffer_);
    }
    for (const Program& program : programs_) {
        if (program.name != 0) {
            glDeleteProgram(program.name);
        }
    }
}

// Null pixels allocate the texture without defined contents, to be filled through UpdateTexture.
// The format is recorded because later updates must convert their data in the same way.
TextureId GlDevice::CreateTexture(int width, int height, PixelFormat format, const std::uint8_t* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    Bind(0, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    formats_[name] = format;
    if (format == PixelFormat::Alpha8 && glesVersion_ >= 3) {
        // Coverage reads back as premultiplied white.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        // A one-channel texture reads as (v, 0, 0, 1); the swizzle turns that into (v, v, v, v).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        return TextureId{name};
    }
    const std::uint8_t* rgba = pixels;
    if (format == PixelFormat::Alpha8 && pixels != nullptr) {
        // On a 2.0 context each coverage byte is repeated four times, so 128 becomes 128 128 128
        // 128, the same premultiplied white that the swizzle gives. The buffer is a member so that
        // its memory is reused between uploads.
        expanded_.resize(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
            std::memset(&expanded_[i * 4], pixels[i], 4);
        }
        rgba = expanded_.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return TextureId{name};
}

// Replaces a rectangle of a texture with tightly packed pixels in the format it was created with.
// Unknown textures and null pixels are ignored.
void GlDevice::UpdateTexture(TextureId texture, int x, int y, int width, int height, const std::uint8_t* pixels) {
    const auto format = formats_.find(texture.value);
    if (format == formats_.end() || pixels == nullptr) {
        return;
    }
    Bind(0, texture.value);
    if (format->second == PixelFormat::Alpha8 && glesVersion_ >= 3) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    const std::uint8_t* rgba = pixels;
    if (format->second == PixelFormat::Alpha8) {
        expanded_.resize(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
            std::memset(&expanded_[i * 4], pixels[i], 4);
        }
        rgba = expanded_.data();
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlDevice::DestroyTexture(TextureId texture) {
    // Erasing doubles as the lookup, so an unknown or already destroyed texture ends here.
    if (formats_.erase(texture.value) == 0) {
        return;
    }
    const GLuint name = texture.value;
    glDeleteTextures(1, &name);
    // GL may hand the same name out again; a stale entry would make Bind take the new texture for
    // one already bound.
    for (std::uint32_t& bound : bound_) {
        if (bound == name) {
            bound = 0;
        }
    }
}

void GlDevice::BeginFrame(int width, int height) {
    // glClear obeys the scissor, so one left over from the last frame would leave part of the
    // window uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::SetViewport(const ScreenRect& rect) {
    glViewport(rect.x, rect.y, rect.width, rect.height);
}

void GlDevice::SetScissor(const std::optional<ScreenRect>& rect) {
    if (!rect) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // GL rejects negative sizes and would keep the old scissor; a size of 0 cuts everything away
    // instead.
    glScissor(rect->x, rect->y, std::max(rect->width, 0), std::max(rect->height, 0));
}

// Fills the current scissor rectangle, or the whole target when there is none; the viewport does
// not limit it.
void GlDevice::Clear(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Positions become x * sx + tx and y * sy + ty in clip space, which runs from -1 to 1. For a view
// 720 wide, sx = 2/720 and tx = -1 put x = 360 at 0. It affects only the draws that follow.
void GlDevice::SetTransform(float sx, float sy, float tx, float ty) {
    transform_[0] = sx;
    transform_[1] = sy;
    transform_[2] = tx;
    transform_[3] = ty;
    // Each program takes it when next used.
    for (Program& program : programs_) {
        program.transformSet = false;
    }
}

// Replaces all vertices of the previous upload, so the draws that need those must come first. The
// store at least doubles when it grows and never shrinks: from 1000 bytes, a need of 1200 gives
// 2000 and a need of 5000 gives 5000.
void GlDevice::UploadVertices(std::span<const Vertex> vertices) {
    const std::size_t bytes = vertices.size_bytes();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (bytes > vertexCapacity_) {
        vertexCapacity_ = std::max(bytes, vertexCapacity_ * 2);
    }
    // A fresh store each time, so the driver need not wait for draws still reading the last one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    pointedAt_ = -1;
}

// The index buffer always counts from vertex 0, so a draw starts elsewhere by moving the attribute
// pointers. With a vertex buffer bound, the pointer argument is a byte offset into it.
void GlDevice::PointAttributes(int firstVertex) {
    if (pointedAt_ == firstVertex) {
        return;
    }
    pointedAt_ = firstVertex;
    const auto base = static_cast<std::uintptr_t>(firstVertex) * sizeof(Vertex);
    auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
    // Normalised bytes reach the shader as 0 to 1, so a coverage byte of 255 becomes 1.0 and
    // passes the 0.5 test.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, colour)));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, effect)));
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, glow)));
    glVertexAttribPointer(5, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, coverage)));
}

// Draws quads from the last upload and returns how many GL draw calls it took, which is 0 for no
// quads. A glyph page alone works with program 0, because coverage already reads as premultiplied
// white.
int GlDevice::DrawQuads(const DrawTextures& textures, BlendMode blend, int firstVertex, int quadCount) {
    if (textures.colour && textures.coverage) {
        UseProgram(1);
        Bind(0, textures.colour.value);
        Bind(1, textures.coverage.value);
    } else {
        // One texture, whichever it is, read as it always was.
        UseProgram(0);
        Bind(0, (textures.colour ? textures.colour : textures.coverage).value);
    }
    if (blend_ != static_cast<int>(blend)) {
        blend_ = static_cast<int>(blend);
        // The source factor is GL_ONE because the colours are already multiplied by their alpha.
        glBlendFunc(GL_ONE, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    int calls = 0;
    // Longer runs are split at the reach of the index buffer: 20000 quads make one call of 16384
    // and one of 3616, the second starting 65536 vertices further on.
    for (int done = 0; done < quadCount; done += kMaxQuadsPerDraw) {
        const int count = std::min(kMaxQuadsPerDraw, quadCount - done);
        PointAttributes(firstVertex + done * 4);
        glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
        calls++;
    }
    return calls;
}

// Hands back RGBA rows from the top down. `rgba` is only touched once the read has succeeded.
bool GlDevice::ReadPixels(const ScreenRect& rect, std::vector<std::uint8_t>& rgba, std::string& error) {
    if (rect.Empty()) {
        error = "nothing to read: the rectangle is empty";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(rect.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(rect.height));
    // Errors left by earlier calls are cleared first, so that the check below speaks for this read
    // alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (const GLenum fault = glGetError(); fault != GL_NO_ERROR) {
        error = "the graphics card would not give its pixels back (GL error " + std::to_string(fault) + ")";
        return false;
    }
    rgba.resize(bottomUp.size());
    for (int y = 0; y < rect.height; ++y) {
        // GL gives the bottom row first, so the rows are turned over: with a height of 3, output
        // row 0 comes from row 2.
        std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(rect.height - 1 - y) * row], row);
    }
    return true;
}

}  // namespace engine
