// Kestrel: cooperative tasklets and monads.
namespace Dunmere::Kestrel {}
