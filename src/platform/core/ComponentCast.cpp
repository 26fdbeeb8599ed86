#include "platform/core/ComponentCast.hpp"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace bc {

std::uint32_t Component::numberExactType() const {
    // Once per component; type_index compares by name, so a type seen through two libraries
    // gets one number.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    std::lock_guard lock(mutex);
    m_exactType = numbers.try_emplace(std::type_index(typeid(*this)), std::uint32_t(numbers.size())).first->second;
    return m_exactType;
}

}  // namespace bc
