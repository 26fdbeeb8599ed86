/*
 * Draws frames with OpenGL ES 3.0 in an SDL window. Screen cameras draw into a small world
 * picture, post effects bounce it between two targets, the overlay goes on top, and a last pass
 * enlarges the result into the window; cameras with a target texture draw into that instead. State
 * maps handle ids to textures and keeps the pixels of uploaded images, so that a lost context can
 * be rebuilt without changing a handle. The GL calls need the context to be current. present()
 * follows renderFrame(), and readScreen() belongs between the two, because a swap may leave the
 * back buffer undefined.
 */
#include "platform/render/GlRenderer.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.hpp"
#include "platform/render/GlShaders.hpp"

namespace bc {

namespace {

// A texture and, for render targets, the framebuffer that draws into it. A non-zero fbo marks a
// render target, which has no kept pixels. Copies share the same GL names and nothing is freed on
// destruction, so whoever drops the last copy has to delete the names first.
struct GlTexture {
    GLuint tex = 0;
    GLuint fbo = 0;
    int width = 0, height = 0;
    bool repeat = false;
    // What a lost context takes with it: the pixels are uploaded again from this copy (render
    // textures are drawn anew every frame and come back cleared).
    Image pixels;
};

GLuint compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // A failure is only logged. The shader name is returned all the same, and linking then fails
    // and logs its own message.
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        logError(std::string("gl: shader does not compile: ") + log);
    }
    return s;
}

GLuint link(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        logError(std::string("gl: program does not link: ") + log);
    }
    return p;
}

// A linked program and its uniform locations. A location stays -1 where the shader has no such
// active uniform, which lets passes with different inputs share this type: postPass() tests for
// it, and GL itself ignores writes to -1. Locations belong to one link, so load() runs again for a
// new context.
struct Program {
    GLuint id = 0;
    GLint tex = -1, texel = -1, amount = -1, time = -1, params = -1, rowX = -1, rowY = -1, texSize = -1,
          prescale = -1;
    void load(const char* vs, const char* fs) {
        id = link(vs, fs);
        tex = glGetUniformLocation(id, "uTex");
        texel = glGetUniformLocation(id, "uTexel");
        amount = glGetUniformLocation(id, "uAmount");
        time = glGetUniformLocation(id, "uTime");
        params = glGetUniformLocation(id, "uParams");
        rowX = glGetUniformLocation(id, "uRowX");
        rowY = glGetUniformLocation(id, "uRowY");
        texSize = glGetUniformLocation(id, "uTexSize");
        prescale = glGetUniformLocation(id, "uPrescale");
    }
};

// Applies to whichever texture is bound at the time. The unmipmapped minifying filter is required:
// GL's default expects mipmaps, and a texture without them would be incomplete and sample as
// black.
void setTextureParams(bool repeat) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

struct GlRenderer::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set only if create() started SDL's video subsystem, so the destructor does not stop one that
    // others started.
    bool ownsVideo = false;
    bool offscreen = false;
    int virtualHeight = 270;
    bool wholeFactorScale = false;
    ScreenLayout layout;
    RenderStats stats;

    Program batch, upscale, colorShift, digital, analog;
    GLuint vao = 0, vbo = 0, ibo = 0, emptyVao = 0;
    // The picture is filtered only on its way to the screen; every pass before samples it unfiltered.
    GLuint linearSampler = 0;
    GLuint white = 0;
    // The world picture and its ping-pong partner for the effect passes.
    GlTexture world[2];
    std::unordered_map<uint32_t, GlTexture> textures;
    // Ids begin at 1, so 0 is never found in the table and draws with the white texture.
    uint32_t nextId = 1;
    // A member rather than a local so that its memory is reused from one list to the next.
    std::vector<uint32_t> sortedIndices;

    // Unknown and destroyed handles get the white texture, so such pieces appear in their plain
    // vertex colours.
    GLuint textureOf(TextureHandle h) const {
        auto it = textures.find(h.id);
        return it == textures.end() ? white : it->second.tex;
    }
    void ensureWorld(int w, int h);
    // Programs, vertex arrays, buffers, the sampler and the white texture of a fresh context.
    void createObjects();
    // Every texture and render target again from what is kept, in a context that has none of them.
    void recreateTextures();
    void deleteObjects();
    void drawList(const DrawList& list, const CameraView& view);
    // Runs one full-screen pass from world[src] into world[1 - src]; returns the new source.
    int postPass(const Program& p, int src, float amount, const float* params, float time);
};

// Creates a target or resizes one, reusing names it already has. The framebuffer is left bound,
// which callers rely on to clear it straight away, as the new storage has undefined contents. The
// size is recorded even if the target is incomplete, so ensureWorld() does not repeat the attempt
// every frame.
static void makeTarget(GlTexture& t, int w, int h) {
    if (!t.tex) glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setTextureParams(false);
    if (!t.fbo) glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        logError("gl: render target " + std::to_string(w) + "x" + std::to_string(h) + " is incomplete");
    t.width = w;
    t.height = h;
}

// A fresh GlTexture measures 0x0, so the first frame and the first after a context loss create
// both targets here. The two share one size because postPass() draws each into the other.
void GlRenderer::State::ensureWorld(int w, int h) {
    for (GlTexture& t : world)
        if (t.width != w || t.height != h) makeTarget(t, w, h);
}

void GlRenderer::State::createObjects() {
    batch.load(glsl::kBatchVertex, glsl::kBatchFragment);
    upscale.load(glsl::kFullscreenVertex, glsl::kSharpUpscaleFragment);
    colorShift.load(glsl::kFullscreenVertex, glsl::kColorShiftFragment);
    digital.load(glsl::kFullscreenVertex, glsl::kDigitalGlitchFragment);
    analog.load(glsl::kFullscreenVertex, glsl::kAnalogGlitchFragment);

    glGenVertexArrays(1, &vao);
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glGenSamplers(1, &linearSampler);
    glSamplerParameteri(linearSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(linearSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(linearSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(linearSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The vertex array records the attribute layout and the index buffer, but not the
    // GL_ARRAY_BUFFER binding itself. That is why drawList() binds vbo again but not ibo.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, x));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, u));
    // Normalised integers reach the shader as fractions: 65535 in rect and 255 in a colour both
    // become 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_SHORT, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, rect));
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glBindVertexArray(0);

    const uint32_t whitePixel = 0xffffffff;
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &whitePixel);
    setTextureParams(true);
    // Pixel-store settings belong to the context, so they are set with its other objects and not
    // just once at start-up.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

// Generates a new name each time, so a live name in t.tex must be deleted beforehand or it is
// lost. The pixels must hold width * height * 4 bytes.
static void uploadTexture(GlTexture& t) {
    glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels.rgba.data());
    setTextureParams(t.repeat);
}

void GlRenderer::State::recreateTextures() {
    for (auto& [id, t] : textures) {
        // The old names mean nothing in the new context. Zeroing them makes makeTarget() generate
        // new ones; the table's ids stay, so handles held elsewhere remain good.
        t.tex = t.fbo = 0;
        // Empty pixels identify a render texture, since createTexture() refuses empty images.
        if (t.pixels.empty()) {
            makeTarget(t, t.width, t.height);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        } else {
            uploadTexture(t);
        }
    }
    // The world picture is made again at its next frame.
    for (GlTexture& t : world) t = GlTexture{};
}

// Returns null if video, window or context cannot be had, after undoing whatever had been set up
// by then.
std::unique_ptr<GlRenderer> GlRenderer::create(const RendererDef& def) {
    bool ownsVideo = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logError(std::string("renderer: no video: ") + SDL_GetError());
            return nullptr;
        }
        ownsVideo = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to come
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer is needed: pieces are drawn in sorted order with the depth test off.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          def.windowWidth, def.windowHeight, flags);
    SDL_GLContext ctx = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!ctx) {
        logError(std::string("renderer: no GL ES 3.0 context (") + SDL_GetCurrentVideoDriver() +
                 "): " + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made this one.
    SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);

    std::unique_ptr<GlRenderer> r(new GlRenderer());
    r->m = std::make_unique<State>();
    State& s = *r->m;
    s.window = window;
    s.context = ctx;
    s.ownsVideo = ownsVideo;
    s.offscreen = std::string(SDL_GetCurrentVideoDriver()) == "offscreen";
    s.virtualHeight = def.virtualHeight;
    s.wholeFactorScale = def.wholeFactorScale;
    logInfo(std::string("renderer: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + SDL_GetCurrentVideoDriver() +
            ")");

    s.createObjects();
    // Gives readScreen() a size to work with even before the first frame.
    s.layout = r->layout();
    return r;
}

// Expects the context that owns the names to be current. Names still 0, such as world targets no
// frame has needed yet, are ignored by GL. The texture table is not emptied, because
// rebuildAfterContextLoss() goes on to refill its entries.
void GlRenderer::State::deleteObjects() {
    for (auto& [id, t] : textures) {
        glDeleteTextures(1, &t.tex);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    }
    for (GlTexture& t : world) {
        glDeleteTextures(1, &t.tex);
        glDeleteFramebuffers(1, &t.fbo);
    }
    for (Program* p : {&batch, &upscale, &colorShift, &digital, &analog}) glDeleteProgram(p->id);
    glDeleteSamplers(1, &linearSampler);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteTextures(1, &white);
}

void GlRenderer::rebuildAfterContextLoss() {
    // SDL has made a new context current (on Android, at resume); the old one took its objects along,
    // so there is nothing to delete. A reset that left the context alive only refreshes them.
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    // If the stored context is still current, its names are live and must be deleted before
    // createObjects() overwrites them. Another current context is adopted as it is, and with none
    // at all a new one is made.
    if (current && current == m->context)
        m->deleteObjects();
    else if (current)
        m->context = current;
    else
        m->context = SDL_GL_CreateContext(m->window);
    if (!m->context || SDL_GL_MakeCurrent(m->window, m->context) != 0) {
        logError(std::string("renderer: no GL context after a reset: ") + SDL_GetError());
        return;
    }
    m->createObjects();
    m->recreateTextures();
    logInfo("renderer: the GL context was reset; " + std::to_string(m->textures.size()) +
            " textures, the programs and the buffers made again");
}

// Imitates a loss by replacing the context and queueing the event SDL uses to report one. Nothing
// is rebuilt here: m->context keeps its old value until rebuildAfterContextLoss() runs, so nothing
// may be drawn in between.
bool GlRenderer::loseContextForTesting() {
    SDL_GL_DeleteContext(m->context);
    SDL_GLContext fresh = SDL_GL_CreateContext(m->window);
    if (!fresh) return false;
    SDL_GL_MakeCurrent(m->window, fresh);
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
    return true;
}

GlRenderer::~GlRenderer() {
    if (!m) return;
    // Deletions act on the current context, so ours has to be current first. After that the order
    // is fixed: objects, context, window, then video.
    SDL_GL_MakeCurrent(m->window, m->context);
    m->deleteObjects();
    SDL_GL_DeleteContext(m->context);
    SDL_DestroyWindow(m->window);
    if (m->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ScreenLayout GlRenderer::layout() const {
    int w = 0, h = 0;
    // Asks for pixels rather than window units, which differ on high-density displays.
    SDL_GL_GetDrawableSize(m->window, &w, &h);
    return ScreenLayout::compute(w, h, m->virtualHeight, m->wholeFactorScale);
}

// Keeps its own copy of the image, at the cost of holding the pixels in main memory too, so that
// recreateTextures() can upload them again.
TextureHandle GlRenderer::createTexture(const Image& image, bool repeat) {
    if (image.empty()) {
        logWarn("renderer: empty image; using a white texture");
        return {};
    }
    GlTexture t;
    t.width = image.width;
    t.height = image.height;
    t.repeat = repeat;
    t.pixels = image;
    uploadTexture(t);
    uint32_t id = m->nextId++;
    m->textures[id] = t;
    return {id};
}

void GlRenderer::updateTexture(TextureHandle h, const Image& image) {
    auto it = m->textures.find(h.id);
    // Render textures are left alone: stored pixels would make recreateTextures() take them for
    // uploaded images and bring them back without a framebuffer.
    if (it == m->textures.end() || it->second.fbo) return;
    GlTexture& t = it->second;
    if (image.empty()) return;
    t.pixels = image;
    glBindTexture(GL_TEXTURE_2D, t.tex);
    // An equal size overwrites the existing storage, another size allocates anew. The name, the
    // handle and the wrap mode stay the same either way.
    if (image.width == t.width && image.height == t.height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        t.width = image.width;
        t.height = image.height;
    }
}

TextureHandle GlRenderer::createRenderTexture(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        logWarn("renderer: render texture " + std::to_string(width) + "x" + std::to_string(height) +
                " refused; using 1x1");
        // The caller still gets a working target: a request for 9000x100 yields one of 1x1.
        width = height = 1;
    }
    GlTexture t;
    makeTarget(t, width, height);
    // makeTarget() left the new framebuffer bound, so this clears it to transparent.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    uint32_t id = m->nextId++;
    m->textures[id] = t;
    return {id};
}

// Ids count upwards and a destroyed one is not put back into use, so a stale handle finds no entry
// and draws white instead of showing another texture.
void GlRenderer::destroyTexture(TextureHandle h) {
    auto it = m->textures.find(h.id);
    if (it == m->textures.end()) return;
    glDeleteTextures(1, &it->second.tex);
    if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
    m->textures.erase(it);
}

bool GlRenderer::textureSize(TextureHandle h, int& width, int& height) const {
    auto it = m->textures.find(h.id);
    // On failure width and height keep the caller's values.
    if (it == m->textures.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

// Draws into the framebuffer and viewport that the caller has bound, with blending already
// enabled; only the blend factors are set here.
void GlRenderer::State::drawList(const DrawList& list, const CameraView& view) {
    if (list.items().empty()) return;
    std::vector<uint32_t> order = list.drawOrder();
    sortedIndices.clear();
    sortedIndices.reserve(list.indices().size());
    // Copies the index ranges in drawing order, so that neighbours in that order are also
    // neighbours in the buffer and can share a draw call. The vertices need no reordering, as the
    // indices count from the start of the array.
    for (uint32_t i : order) {
        const DrawItem& it = list.items()[i];
        sortedIndices.insert(sortedIndices.end(), list.indices().begin() + it.firstIndex,
                             list.indices().begin() + it.firstIndex + it.indexCount);
    }
    glUseProgram(batch.id);
    auto mtx = view.clipMatrix();
    // clipMatrix() is column major, so elements 0, 2 and 4 form the row for clip x and 1, 3 and 5
    // the row for clip y.
    glUniform3f(batch.rowX, mtx[0], mtx[2], mtx[4]);
    glUniform3f(batch.rowY, mtx[1], mtx[3], mtx[5]);
    glUniform1i(batch.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Fresh storage for each list lets the driver keep the old data for draws still in flight
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices().size() * sizeof(Vertex)), list.vertices().data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sortedIndices.size() * 4), sortedIndices.data(),
                 GL_STREAM_DRAW);
    stats.vertices += int(list.vertices().size());

    // One draw call per run of items sharing texture and blend.
    size_t runStart = 0, offset = 0;
    // Offsets count indices. For items of 6, 6 and 12 where the first two match, the first only
    // adds to the run, the second draws 12 from 0, and the third draws 12 from index 12, which is
    // byte 48.
    for (size_t k = 0; k < order.size(); ++k) {
        const DrawKey& key = list.items()[order[k]].key;
        offset += list.items()[order[k]].indexCount;
        bool last = k + 1 == order.size();
        if (!last) {
            const DrawKey& next = list.items()[order[k + 1]].key;
            if (next.texture == key.texture && next.blend == key.blend) continue;
        }
        glBindTexture(GL_TEXTURE_2D, textureOf(key.texture));
        // Alpha has its own factors. Additive pieces leave the target's alpha as it is, while
        // ordinary ones build up coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, so a render
        // texture can be blended again later.
        if (key.blend == BlendMode::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, GLsizei(offset - runStart), GL_UNSIGNED_INT, (void*)(runStart * 4));
        ++stats.drawCalls;
        runStart = offset;
    }
    glBindVertexArray(0);
}

int GlRenderer::State::postPass(const Program& p, int src, float amount, const float* params, float time) {
    // Source and destination must differ, since sampling a texture while drawing into it is
    // undefined in GL.
    int dst = 1 - src;
    glBindFramebuffer(GL_FRAMEBUFFER, world[dst].fbo);
    glViewport(0, 0, world[dst].width, world[dst].height);
    // The pass replaces the destination's pixels, so old contents must not be mixed in. Later
    // draws that need blending enable it again themselves.
    glDisable(GL_BLEND);
    glUseProgram(p.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, world[src].tex);
    glUniform1i(p.tex, 0);
    if (p.texel >= 0) glUniform2f(p.texel, 1.f / world[src].width, 1.f / world[src].height);
    if (p.amount >= 0) glUniform1f(p.amount, amount);
    if (p.time >= 0) glUniform1f(p.time, time);
    if (p.params >= 0 && params) glUniform4f(p.params, params[0], params[1], params[2], params[3]);
    // GL ES core has no attribute data to read here: this vertex array enables none, and the three
    // vertices are drawn without any.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    return dst;
}

void GlRenderer::renderFrame(const FrameDesc& frame) {
    State& s = *m;
    SDL_GL_MakeCurrent(s.window, s.context);
    s.stats = {};
    // Measured anew each frame, so a resized window takes effect at once, and ensureWorld()
    // remakes the targets only if the virtual size changed.
    s.layout = layout();
    s.ensureWorld(s.layout.virtualWidth, s.layout.virtualHeight);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // With no camera on the screen the picture would keep last frame's pixels: show black instead.
    bool screenPass = std::any_of(frame.passes.begin(), frame.passes.end(),
                                  [](const CameraPass& p) { return !p.target.valid(); });
    if (!screenPass) {
        glBindFramebuffer(GL_FRAMEBUFFER, s.world[0].fbo);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Passes run in the order given and are not sorted here. A camera that does not clear draws
    // over what earlier ones left in the same target.
    for (const CameraPass& pass : frame.passes) {
        const GlTexture* target = &s.world[0];
        if (pass.target.valid()) {
            auto it = s.textures.find(pass.target.id);
            // A camera whose target is gone or is a plain texture is skipped, rather than drawn
            // onto the screen picture.
            if (it == s.textures.end() || !it->second.fbo) continue;
            target = &it->second;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glViewport(0, 0, target->width, target->height);
        if (pass.clear) {
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glEnable(GL_BLEND);
        if (pass.list) s.drawList(*pass.list, pass.view);
        ++s.stats.passes;
    }

    const PostEffectSettings& fx = frame.post;
    // Index of the world target holding the latest picture. An effect at 0 costs no pass; with
    // colour shift and analog glitch on, src goes 0, 1, 0 and the window is drawn from world[0].
    int src = 0;
    if (fx.colorShift > 0) src = s.postPass(s.colorShift, src, fx.colorShift, nullptr, fx.time);
    if (fx.digitalIntensity > 0) src = s.postPass(s.digital, src, fx.digitalIntensity, nullptr, fx.time);
    float analog[4] = {fx.scanLineJitter, fx.verticalJump, fx.horizontalShake, fx.colorDrift};
    if (analog[0] > 0 || analog[1] > 0 || analog[2] > 0 || analog[3] > 0)
        src = s.postPass(s.analog, src, 0, analog, fx.time);

    // Drawn after the effects, so they do not distort it.
    if (frame.overlay) {
        glBindFramebuffer(GL_FRAMEBUFFER, s.world[src].fbo);
        glViewport(0, 0, s.world[src].width, s.world[src].height);
        glEnable(GL_BLEND);
        CameraView screen;
        // Makes one world unit one virtual pixel with (0, 0) at the bottom-left: a 480x270 picture
        // gets its centre at (240, 135) and a size of 135.
        screen.position = {s.layout.virtualWidth * 0.5f, s.layout.virtualHeight * 0.5f};
        screen.size = s.layout.virtualHeight * 0.5f;
        screen.aspect = float(s.layout.virtualWidth) / s.layout.virtualHeight;
        s.drawList(*frame.overlay, screen);
    }

    // Bars (only beyond the supported aspects), then the picture: enlarged by a whole factor with hard
    // edges and filtered down to the window in one pass, so pixels stay crisp at any scale.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.layout.windowWidth, s.layout.windowHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A textured draw rather than a blit: blits into a phone's default framebuffer (multisampled
    // or of another format) are refused by some drivers.
    glViewport(s.layout.viewportX, s.layout.viewportY, s.layout.viewportWidth, s.layout.viewportHeight);
    glDisable(GL_BLEND);
    glUseProgram(s.upscale.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.world[src].tex);
    // A bound sampler overrides the texture's own nearest filtering on this unit.
    glBindSampler(0, s.linearSampler);
    glUniform1i(s.upscale.tex, 0);
    glUniform2f(s.upscale.texSize, float(s.world[src].width), float(s.world[src].height));
    glUniform1f(s.upscale.prescale, float(s.layout.prescale));
    glBindVertexArray(s.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Left bound, the sampler would blur every texture drawn through unit 0 in the next frame.
    glBindSampler(0, 0);
    ++s.stats.drawCalls;
}

// Reads the window's framebuffer at the size of the last layout, bars included.
Image GlRenderer::readScreen() {
    const ScreenLayout& l = m->layout;
    Image img(l.windowWidth, l.windowHeight);
    std::vector<uint8_t> rows(img.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, l.windowWidth, l.windowHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first.
    size_t stride = size_t(l.windowWidth) * 4;
    // Copies rows in reverse: at a height of 3, image row 0 comes from GL row 2.
    for (int y = 0; y < l.windowHeight; ++y)
        std::copy_n(rows.data() + size_t(l.windowHeight - 1 - y) * stride, stride,
                    img.rgba.data() + y * stride);
    // The window's alpha is a leftover of drawing, so the image is made fully opaque.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

void GlRenderer::present() {
    SDL_GL_SwapWindow(m->window);
    // An offscreen surface has no real swap to pace the frames: without waiting here, frames queue
    // up in the driver with their orphaned buffers until memory runs out.
    if (m->offscreen) glFinish();
}

// Counts since the start of the latest renderFrame(), which resets them.
RenderStats GlRenderer::stats() const {
    return m->stats;
}

std::unique_ptr<Renderer> Renderer::createGl(const RendererDef& def) {
    return GlRenderer::create(def);
}

}  // namespace bc
