/*
 * Keeps its controls in a map sorted by index, so iteration, LBound and UBound follow index order
 * whatever order add was called in. connectEach stores a wiring function: it wires every control
 * present at once, and add runs each stored function on every control added later. add also names
 * each control "name(index)" and refuses an index already present. The map holds plain pointers
 * and never deletes them.
 */
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

// Controls sharing one name told apart by Index, as the old forms had them
// (cmdOptions(0..3)). Indices may have gaps. The parent widget owns the controls.
template<class T>
class ControlArray {
public:
    explicit ControlArray(QString name) : name_(std::move(name)) {}

    // Elements added after connectEach get the same handlers, as a loaded VB element did.
    T& add(int index, T* control)
    {
        // A second add at a loaded index throws instead of replacing the entry, so the control
        // already there keeps its place and its connections.
        if (controls_.count(index))
            throw std::logic_error(qPrintable(elementName(index) + " is already loaded"));
        control->setObjectName(elementName(index));
        controls_[index] = control;
        for (const auto& connectTo : connections_)
            connectTo(index, control);
        return *control;
    }

    T& operator[](int index) const
    {
        const auto found = controls_.find(index);
        if (found == controls_.end())
            throw std::out_of_range(qPrintable(elementName(index) + " does not exist"));
        return *found->second;
    }

    bool contains(int index) const { return controls_.count(index) != 0; }
    int Count() const { return int(controls_.size()); }
    // With gaps these are the lowest and highest indices present, not 0 and Count-1: indices 1 and
    // 4 give LBound 1, UBound 4, Count 2. Empty gives 0 and -1, so a loop from LBound to UBound
    // runs no times.
    int LBound() const { return controls_.empty() ? 0 : controls_.begin()->first; }
    int UBound() const { return controls_.empty() ? -1 : controls_.rbegin()->first; }

    // cmdOptions.connectEach(&QPushButton::clicked, [this](int Index) { cmdOptions_Click(Index); });
    template<class Signal>
    void connectEach(Signal signal, std::function<void(int)> handler)
    {
        // The index is captured by value, so a signal from cmdOptions(2) calls handler(2). The
        // control is the connection's context, so the connection ends when that control is
        // deleted.
        auto connectTo = [signal, handler](int index, T* control) {
            QObject::connect(control, signal, control, [handler, index] { handler(index); });
        };
        for (const auto& [index, control] : controls_)
            connectTo(index, control);
        connections_.push_back(std::move(connectTo));
    }

    class iterator {
    public:
        using Inner = typename std::map<int, T*>::const_iterator;
        explicit iterator(Inner at) : at_(at) {}
        T& operator*() const { return *at_->second; }
        iterator& operator++() { ++at_; return *this; }
        bool operator==(const iterator& other) const { return at_ == other.at_; }
        bool operator!=(const iterator& other) const { return at_ != other.at_; }
    private:
        Inner at_;
    };
    // In Index order.
    iterator begin() const { return iterator(controls_.begin()); }
    iterator end() const { return iterator(controls_.end()); }

private:
    // For name "cmdOptions" and index 3 this gives "cmdOptions(3)", the object name add sets and
    // the name the exceptions quote.
    QString elementName(int index) const { return QStringLiteral("%1(%2)").arg(name_).arg(index); }

    QString name_;
    std::map<int, T*> controls_;
    std::vector<std::function<void(int, T*)>> connections_;
};
