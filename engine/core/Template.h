#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

/// A named object template: a builder of an object tree. Its identity keys the object pool.
class Template {
public:
    Template(std::string name, std::function<GameObject&()> builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& Name() const { return name_; }

private:
    friend class Engine;
    std::string name_;
    std::function<GameObject&()> builder_;
};

} // namespace engine
