#pragma once
#include <any>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {

class Block;

// Base of every object a block may yield that is neither a block nor "wait one step":
// the tasklet operations and the engine's waits derive from it.
class Yieldable {
  public:
    virtual ~Yieldable() = default;
};

class IBlock;

// What a block yielded last: nothing (wait for the next step), a nested block, a yieldable
// object, or some other value (which the runners refuse).
class Yielded {
  public:
    Yielded() = default;
    explicit Yielded(std::shared_ptr<IBlock> block) : m_value(std::move(block)) {}
    explicit Yielded(std::shared_ptr<Yieldable> object) : m_value(std::move(object)) {}
    explicit Yielded(std::any other) : m_value(std::move(other)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsBlock() const { return std::holds_alternative<std::shared_ptr<IBlock>>(m_value); }
    bool IsObject() const { return std::holds_alternative<std::shared_ptr<Yieldable>>(m_value); }
    bool IsOther() const { return std::holds_alternative<std::any>(m_value); }
    Block AsBlock() const;
    const std::shared_ptr<Yieldable>& AsObject() const {
        return std::get<std::shared_ptr<Yieldable>>(m_value);
    }
    template <class T>
    std::shared_ptr<T> As() const {
        if (!IsObject()) return nullptr;
        return std::dynamic_pointer_cast<T>(AsObject());
    }
    const std::any& AsOther() const { return std::get<std::any>(m_value); }
    void Clear() { m_value = std::monostate{}; }

  private:
    std::variant<std::monostate, std::shared_ptr<IBlock>, std::shared_ptr<Yieldable>, std::any>
        m_value;
};

// An iterator block: advance to the next yield (false once it has ended), the value of the last
// yield, reset, and an optional disposal that releases what the block holds.
class IBlock {
  public:
    virtual ~IBlock() = default;
    virtual bool MoveNext() = 0;
    virtual const Yielded& Current() const = 0;
    virtual void Reset() {}
    virtual bool IsDisposable() const { return false; }
    virtual void Dispose() {}
};

// A handle to a block, shared by whoever runs or holds it. A function returning Block and using
// co_yield is a lazy coroutine: nothing of it runs until the first advance. Inside it:
//   co_yield nullptr;         wait for the next step
//   co_yield otherBlock;      run otherBlock nested to its end
//   co_yield someYieldable;   an operation or an engine wait (a shared_ptr to a Yieldable)
//   co_yield anything else;   stored as is; runners refuse it
// An exception thrown by the body is stored and rethrown from the advance that ran into it.
// Coroutine parameters are taken by value, and no capturing lambda is a coroutine.
// A block does nothing until it is run, so a dropped one is a change that never happens: the
// result of a function returning Block must be yielded, started on a runner or kept. A block
// only yields; it never awaits (co_await does not compile in one).
class [[nodiscard]] Block {
  public:
    struct promise_type;

    Block() = default;
    Block(std::nullptr_t) {}
    explicit Block(std::shared_ptr<IBlock> impl) : m_impl(std::move(impl)) {}

    // Wraps a hand-written block object.
    template <class T, class = std::enable_if_t<std::is_base_of_v<IBlock, T>>>
    static Block From(std::shared_ptr<T> impl) {
        return Block(std::static_pointer_cast<IBlock>(std::move(impl)));
    }

    explicit operator bool() const { return static_cast<bool>(m_impl); }
    bool operator==(const Block& o) const { return m_impl == o.m_impl; }
    bool operator==(std::nullptr_t) const { return !m_impl; }

    bool MoveNext() { return m_impl->MoveNext(); }
    const Yielded& Current() const { return m_impl->Current(); }
    void Reset() { m_impl->Reset(); }
    bool IsDisposable() const { return m_impl && m_impl->IsDisposable(); }
    void Dispose() {
        if (m_impl) m_impl->Dispose();
    }

    IBlock* Get() const { return m_impl.get(); }
    const std::shared_ptr<IBlock>& Shared() const { return m_impl; }

  private:
    std::shared_ptr<IBlock> m_impl;
};

inline Block Yielded::AsBlock() const {
    return Block(std::get<std::shared_ptr<IBlock>>(m_value));
}

namespace detail {

// The block object of a coroutine. Disposing it destroys the coroutine frame, which runs the
// destructors of the body's live locals (the clean-up of a suspended block).
class CoroutineBlock final : public IBlock {
  public:
    explicit CoroutineBlock(std::coroutine_handle<Block::promise_type> h) : m_handle(h) {}
    ~CoroutineBlock() override { Destroy(); }
    CoroutineBlock(const CoroutineBlock&) = delete;
    CoroutineBlock& operator=(const CoroutineBlock&) = delete;

    bool MoveNext() override;
    const Yielded& Current() const override;
    bool IsDisposable() const override { return true; }
    void Dispose() override { Destroy(); }

  private:
    void Destroy();
    std::coroutine_handle<Block::promise_type> m_handle;
    bool m_running = false;
    bool m_destroyPending = false;
};

}  // namespace detail

struct Block::promise_type {
    Yielded current;
    std::exception_ptr error;
    detail::CoroutineBlock* owner = nullptr;

    Block get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // Every step of a block is a yield that its runner sees; an await would suspend it behind
    // the runner's back, so none compiles.
    template <class T>
    void await_transform(T&&) = delete;

    std::suspend_always yield_value(std::nullptr_t) noexcept {
        current.Clear();
        return {};
    }
    std::suspend_always yield_value(Block b) {
        if (b) {
            current = Yielded(b.Shared());
        } else {
            current.Clear();  // an empty block handle counts as "wait one step"
        }
        return {};
    }
    template <class T>
    requires std::is_base_of_v<Yieldable, T> std::suspend_always yield_value(
        std::shared_ptr<T> object) {
        if (object) {
            current = Yielded(std::static_pointer_cast<Yieldable>(std::move(object)));
        } else {
            current.Clear();
        }
        return {};
    }
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Block> &&
             !std::is_same_v<std::decay_t<T>, std::nullptr_t> &&
             !std::is_base_of_v<IBlock, std::decay_t<T>>) std::suspend_always
        yield_value(T&& other) {
        current = Yielded(std::any(std::forward<T>(other)));
        return {};
    }
};

}  // namespace engine
