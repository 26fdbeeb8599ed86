#include "platform/render/GlShaders.hpp"

namespace bc::glsl {

const char* const kBatchVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aRect;
layout(location = 3) in vec4 aColor;
uniform vec3 uRowX;
uniform vec3 uRowY;
out vec2 vUv;
out vec4 vRect;
out vec4 vColor;
void main() {
    vec3 p = vec3(aPos, 1.0);
    gl_Position = vec4(dot(uRowX, p), dot(uRowY, p), 0.0, 1.0);
    vUv = aUv;
    vRect = aRect;
    vColor = aColor;
}
)";

// A non-zero rectangle makes the coordinate repeat inside it: tiling from inside the atlas.
const char* const kBatchFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vRect;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    vec2 uv = vUv;
    if (vRect.z > 0.0) uv = vRect.xy + fract(vUv) * vRect.zw;
    oColor = texture(uTex, uv) * vColor;
}
)";

const char* const kFullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sampling with linear filtering as if the picture had first been enlarged uPrescale times with
// hard edges: inside a texel the colour is flat, and only the last half of an enlarged texel at each
// edge blends into the neighbour. At a whole scale (uPrescale = scale) every pixel is an exact copy.
const char* const kSharpUpscaleFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexSize;
uniform float uPrescale;
out vec4 oColor;
void main() {
    vec2 texel = vUv * uTexSize;
    vec2 d = fract(texel) - 0.5;
    float inner = 0.5 - 0.5 / uPrescale;
    vec2 f = (d - clamp(d, -inner, inner)) * uPrescale + 0.5;
    oColor = texture(uTex, (floor(texel) + f) / uTexSize);
}
)";

// Retro colour shift: red and blue split sideways by whole pixels, colours stepped down as it grows.
const char* const kColorShiftFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uAmount;
out vec4 oColor;
void main() {
    float a = clamp(uAmount, 0.0, 1.0);
    float shift = max(1.0, floor(a * 6.0 + 0.5)) * uTexel.x;
    float r = texture(uTex, vUv + vec2(shift, 0.0)).r;
    vec4 c = texture(uTex, vUv);
    float b = texture(uTex, vUv - vec2(shift, 0.0)).b;
    vec3 rgb = vec3(r, c.g, b);
    float levels = mix(32.0, 6.0, a);
    rgb = floor(rgb * levels + 0.5) / levels;
    oColor = vec4(rgb, 1.0);
}
)";

// Digital glitch: random blocks are displaced and get their channels swapped, more of them as the
// intensity grows; the pattern changes a few times a second.
const char* const kDigitalGlitchFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uAmount;
uniform float uTime;
out vec4 oColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    float a = clamp(uAmount, 0.0, 1.0);
    vec2 px = vUv / uTexel;
    float t = floor(uTime * 12.0);
    vec2 block = floor(px / vec2(24.0, 8.0));
    float h = hash(block + t * 0.37);
    vec4 c = texture(uTex, vUv);
    if (h < a * 0.5) {
        float dx = (hash(block.yx + t) - 0.5) * 0.25;
        vec4 d = texture(uTex, fract(vUv + vec2(dx, 0.0)));
        float kind = hash(block * 1.7 + t);
        c = kind < 0.45 ? vec4(d.gbr, 1.0) : kind < 0.8 ? vec4(d.brg * 1.4, 1.0) : vec4(1.0 - d.rgb, 1.0);
    }
    oColor = vec4(c.rgb, 1.0);
}
)";

// Analog glitch: per-row jitter past a threshold, a vertical roll, a sideways shake and red/blue drift.
const char* const kAnalogGlitchFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform vec4 uParams; // jitter, jump, shake, drift
uniform float uTime;
out vec4 oColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
    vec4 k = clamp(uParams, 0.0, 1.0);
    float row = floor(vUv.y / uTexel.y);
    float j = hash(vec2(row, floor(uTime * 30.0))) * 2.0 - 1.0;
    float threshold = clamp(1.0 - k.x * 1.2, 0.0, 1.0);
    float jitter = k.x > 0.0 ? j * step(threshold, abs(j)) * (0.004 + k.x * k.x * k.x * 0.06) : 0.0;
    float jump = k.y * (0.25 + 0.75 * fract(uTime * 1.7));
    float shake = k.z * 0.1 * (hash(vec2(floor(uTime * 30.0), 2.0)) - 0.5 >= 0.0 ? 1.0 : -1.0);
    float drift = k.w * 0.04 * (0.6 + 0.4 * sin(uTime * 50.0));
    vec2 uv = vec2(vUv.x + jitter + shake, fract(vUv.y + jump));
    float r = texture(uTex, fract(uv + vec2(drift, 0.0))).r;
    vec4 c = texture(uTex, fract(uv));
    float b = texture(uTex, fract(uv - vec2(drift, 0.0))).b;
    oColor = vec4(r, c.g, b, 1.0);
}
)";

}  // namespace bc::glsl
