#pragma once

namespace bc::glsl {

// GLSL ES 3.00 sources of the batch shader and the full-screen passes.
extern const char* const kBatchVertex;
extern const char* const kBatchFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSharpUpscaleFragment;
extern const char* const kColorShiftFragment;
extern const char* const kDigitalGlitchFragment;
extern const char* const kAnalogGlitchFragment;

}  // namespace bc::glsl
