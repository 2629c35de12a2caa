/*
 * Records rendering work as a list of commands and recycles the buffers that hold it. Each
 * recording method fills in the fields its kind needs and appends to the list, so nothing is drawn
 * here and commands keep the order of the calls. The pool hands out cleared buffers through Get
 * and takes them back through Release, counting those still in use.
 */
#include "engine/render/CommandBuffer.h"

#include <algorithm>
#include <utility>

namespace engine {

void CommandBuffer::GetTemporaryRT(int nameId, const RenderTextureDescriptor& descriptor,
                                   FilterMode filter) {
    Command c;
    c.kind = Command::Kind::GetTemporaryRT;
    c.nameId = nameId;
    c.descriptor = descriptor;
    // Sizes are raised to at least one pixel in the recorded copy; a request for 0 x -3 becomes 1
    // x 1, and the caller's descriptor is untouched.
    c.descriptor.width = std::max(1, descriptor.width);
    c.descriptor.height = std::max(1, descriptor.height);
    c.filter = filter;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::GetTemporaryRT(int nameId, int width, int height, int depthBuffer,
                                   FilterMode filter) {
    GetTemporaryRT(
        nameId, RenderTextureDescriptor(width, height, TextureFormat::ARGB32, depthBuffer), filter);
}

void CommandBuffer::ReleaseTemporaryRT(int nameId) {
    Command c;
    c.kind = Command::Kind::ReleaseTemporaryRT;
    c.nameId = nameId;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source,
                         const RenderTargetIdentifier& destination) {
    // Without a material the command carries a null pointer and pass -1.
    Blit(source, destination, nullptr, -1);
}

void CommandBuffer::Blit(const RenderTargetIdentifier& source,
                         const RenderTargetIdentifier& destination,
                         std::shared_ptr<Material> material, int pass) {
    Command c;
    c.kind = Command::Kind::Blit;
    c.source = source;
    c.destination = destination;
    // The command shares ownership, so the material outlives the caller's own pointer for as long
    // as the command is kept.
    c.material = std::move(material);
    c.pass = pass;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::SetGlobalFloat(int nameId, float value) {
    Command c;
    c.kind = Command::Kind::SetGlobalFloat;
    c.nameId = nameId;
    c.value = value;
    m_commands.push_back(std::move(c));
}

void CommandBuffer::SetGlobalTexture(int nameId, const RenderTargetIdentifier& texture) {
    Command c;
    c.kind = Command::Kind::SetGlobalTexture;
    c.nameId = nameId;
    // The texture travels in the source field, which Blit commands use for their input.
    c.source = texture;
    m_commands.push_back(std::move(c));
}

namespace {

// One pool for the whole process, with no locking: calls from several threads at once would race
// on the list and the count.
struct Pool {
    std::vector<std::shared_ptr<CommandBuffer>> free;
    int outstanding = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

std::shared_ptr<CommandBuffer> CommandBufferPool::Get(const std::string& name) {
    auto& pool = ThePool();
    // Counted before the branch, so new and reused buffers both add one.
    ++pool.outstanding;
    if (pool.free.empty()) return std::make_shared<CommandBuffer>(name);
    // Takes the buffer released last. Its name is replaced and it is cleared again, because a
    // former holder may have kept a pointer and recorded into it after Release.
    auto buffer = std::move(pool.free.back());
    pool.free.pop_back();
    buffer->name = name;
    buffer->Clear();
    return buffer;
}

void CommandBufferPool::Release(std::shared_ptr<CommandBuffer> buffer) {
    if (!buffer) return;
    auto& pool = ThePool();
    // Given back twice: already free, and must not be handed out twice.
    if (std::find(pool.free.begin(), pool.free.end(), buffer) != pool.free.end()) return;
    // The guard keeps the count from going below zero when a buffer handed out before Reset, or
    // made outside the pool, is released.
    if (pool.outstanding > 0) --pool.outstanding;
    buffer->Clear();
    pool.free.push_back(std::move(buffer));
}

int CommandBufferPool::outstanding() {
    return ThePool().outstanding;
}

void CommandBufferPool::Reset() {
    // Drops the free buffers and zeroes the count. Buffers still held by callers live on through
    // their own pointers and join the new pool if released later.
    ThePool() = Pool{};
}

}  // namespace engine
