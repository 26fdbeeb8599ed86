#pragma once

#include <memory>
#include <string>

#include "platform/render/Material.hpp"

// The shared material of this name; when it has no "_MainTex" yet, the atlas sprite of the same
// name becomes its texture (boss effect materials are named after their picture).
std::shared_ptr<bc::Material> bossMaterial(const std::string& name);
