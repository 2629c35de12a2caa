/*
 * Throws on every read, since the block stores no Yielded to reference.
 */
#include "kestrel/EmptyBlock.h"

#include <stdexcept>

namespace Dunmere::Kestrel {

const engine::Yielded& EmptyBlock::Current() const {
    throw std::logic_error("The empty block has no current value");
}

}  // namespace Dunmere::Kestrel
