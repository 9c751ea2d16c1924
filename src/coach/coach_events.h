#pragma once

#include "coach/coach_error.h"
#include "model/json_value.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ink {

// Reads one coach service's answer: the lines of a streamed answer, or the
// body of a refusal. No network here, so any bytes can be fed to it.
class CoachEvents
{
public:
    static constexpr qsizetype maxLine = 1 << 20;   // bytes of one stream line
    static constexpr qsizetype maxAnswer = 4 << 20; // UTF-16 units of an answer
    static constexpr qint64 maxReply = 64 << 20;    // bytes of a whole streamed reply

    // What one line did.
    struct Step {
        bool grew = false;              // the answer grew: show it
        std::optional<CoachError> error; // the question ends with this
        std::optional<qint64> remaining; // the service's count of questions left
    };

    virtual ~CoachEvents() = default;
    virtual Step line(const QByteArray &line) = 0;
    // The stream closed: none when it brought a whole answer. A reply without
    // any answer text (a web page, a broken or empty stream) is a failure.
    std::optional<CoachError> end() const;
    // The failure a status other than 200 stands for, from the first
    // refusalLimit() + 1 bytes of its body.
    virtual Step refusal(int status, const QByteArray &body) const = 0;
    virtual qsizetype refusalLimit() const = 0;

    const QString &answer() const { return m_answer; }

    // The failure of a line or answer past the limits above.
    static CoachError tooMuch();

protected:
    // What the close of the stream means to this service: none for a whole answer.
    virtual std::optional<CoachError> closed() const { return std::nullopt; }
    // Appends to the answer, or fails once it would pass maxAnswer.
    Step append(const QString &text);
    // The JSON object of a "data:" line; none for any other line.
    static std::optional<JSONValue> dataObject(const QByteArray &line);

private:
    QString m_answer;
};

// The coach service's events: {"t": text}, {"error": code}, {"done": …}.
class BuiltInEvents : public CoachEvents
{
public:
    Step line(const QByteArray &line) override;
    Step refusal(int status, const QByteArray &body) const override;
    qsizetype refusalLimit() const override { return 16000; }
};

// The outside model service's Messages events.
class ClaudeEvents : public CoachEvents
{
public:
    Step line(const QByteArray &line) override;
    Step refusal(int status, const QByteArray &body) const override;
    qsizetype refusalLimit() const override { return 64000; }

protected:
    std::optional<CoachError> closed() const override;

private:
    std::optional<QString> m_stopReason;
};

} // namespace ink
