#pragma once

namespace Dunmere::Kestrel {

// Something that is stepped once per call of Resume until it reports Finished. Time enters only
// through delta (seconds). Resumables are held as std::shared_ptr<IResumable>; not thread-safe.
class IResumable {
  public:
    virtual ~IResumable() = default;
    virtual bool Finished() const = 0;
    virtual void Resume(float delta) = 0;
};

}  // namespace Dunmere::Kestrel
