#pragma once
// The members of the decimal number engine that the calculator panel reaches: the run words
// the progress windows use, the cache options it forwards, and the exact sum and difference of
// the memory cells. GroupPanel holds one engine of its own (`func`), and the program one more
// for memory arithmetic and the sign change.
#include <cstdint>
#include <optional>
#include <string>

namespace tallixp {

class PanelEngine {
public:
    virtual ~PanelEngine();

    // Builds the engine's tables; called once on every new engine.
    virtual void bLoad() = 0;

    // The run word: "STOP" cancels a running operation, the empty text starts afresh.
    virtual std::string Active() const = 0;
    virtual void Active(std::string value) = 0;
    // The command word: "SAVE_MID_RESULT" asks a running operation to pause.
    virtual std::string Commands() const = 0;
    virtual void Commands(std::string value) = 0;
    virtual std::int32_t CacheSize() const = 0;
    virtual void CacheSize(std::int32_t value) = 0;
    virtual bool UseCache() const = 0;
    virtual void UseCache(bool value) = 0;
    virtual void LoadCache() = 0;
    virtual std::int32_t HandleForm() const = 0;
    virtual void HandleForm(std::int32_t value) = 0;
    // Progress of the running operation, 0 to 1000.
    virtual float IndexCalculate() const = 0;

    // Whether SummIn and MinusIn compute at all (an engine may lack exact arithmetic).
    virtual bool HasExactArithmetic() const = 0;
    // g + d and Num - Min on number text; nothing when the engine gave no good result, so a
    // failure never reads as the number zero.
    virtual std::optional<std::string> SummIn(const std::string& g, const std::string& d) = 0;
    virtual std::optional<std::string> MinusIn(const std::string& Num, const std::string& Min) = 0;

    // The same text with its sign changed: a leading "-" goes, otherwise one is put in front.
    static std::string ASign(const std::string& Num);
};

// An engine that keeps the words and options but has no exact arithmetic: what the panel uses
// where no decimal engine is built in.
class PlainPanelEngine : public PanelEngine {
public:
    void bLoad() override {}
    std::string Active() const override { return active_; }
    void Active(std::string value) override { active_ = std::move(value); }
    std::string Commands() const override { return commands_; }
    void Commands(std::string value) override { commands_ = std::move(value); }
    std::int32_t CacheSize() const override { return cacheSize_; }
    void CacheSize(std::int32_t value) override { cacheSize_ = value; }
    bool UseCache() const override { return useCache_; }
    void UseCache(bool value) override { useCache_ = value; }
    void LoadCache() override {}
    std::int32_t HandleForm() const override { return handleForm_; }
    void HandleForm(std::int32_t value) override { handleForm_ = value; }
    float IndexCalculate() const override { return indexCalculate_; }
    void IndexCalculate(float value) { indexCalculate_ = value; }
    bool HasExactArithmetic() const override { return false; }
    std::optional<std::string> SummIn(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> MinusIn(const std::string&, const std::string&) override {
        return std::nullopt;
    }

private:
    std::string active_;
    std::string commands_;
    std::int32_t cacheSize_ = 0;
    bool useCache_ = false;
    std::int32_t handleForm_ = 0;
    float indexCalculate_ = 0;
};

}  // namespace tallixp
