#pragma once
#include <exception>

#include "kestrel/IReturn.h"

namespace QuillbeamGames::GameSystem {

// The sink the continue prompt reports the player's choice to. Nothing reported reads as a
// refusal.
class ContinueFlowResult : public Dunmere::Kestrel::IReturn<bool> {
public:
    void Accept(bool result) override { m_result = result; }
    void Fail(std::exception_ptr error) override { m_error = error; }
    bool Result() const { return m_result; }
    std::exception_ptr Error() const { return m_error; }

private:
    bool m_result = false;
    std::exception_ptr m_error;
};

}  // namespace QuillbeamGames::GameSystem
