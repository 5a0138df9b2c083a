#pragma once

#include <QByteArray>
#include <QIODevice>

// The body of a write, readable once. QtNetwork sends a request again on a new connection
// when the one it used closed before any answer, rewinding the body first; a body that
// cannot be rewound makes it give up with ContentReSendError instead. A write that reached
// the service may have been carried out, so it must not go out a second time.
class OneShotBody : public QIODevice {
public:
  OneShotBody(QByteArray data, QObject *parent);

  bool isSequential() const override { return false; }
  qint64 size() const override { return data_.size(); }
  bool reset() override { return false; }
  bool seek(qint64 position) override;

protected:
  qint64 readData(char *into, qint64 maxSize) override;
  qint64 writeData(const char *, qint64) override { return -1; }

private:
  QByteArray data_;
};
