#pragma once
#include "runtime/AssetLibrary.hpp"
#include "runtime/DisplayObject.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

// One class namespace for every module: the first definition of a name stays in force.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<DisplayObject>()>;

    // Defines a C++ class; returns false (and changes nothing) when the name is already defined.
    bool define(const std::string& name, Factory factory);
    template <class T> bool define(const std::string& name) {
        return define(name, [] { return std::static_pointer_cast<DisplayObject>(make<T>()); });
    }
    // A C++ class or a symbol of a loaded library has this name.
    bool isDefined(const std::string& name) const;
    bool hasCode(const std::string& name) const { return factories_.count(name) > 0; }
    // Creates an instance: the C++ class when one is defined, else a clip of the symbol; null (an
    // asset miss) when neither exists.
    std::shared_ptr<DisplayObject> create(const std::string& name) const;
    // The same, through a handle the caller keeps for that name: it is looked up again only
    // when classes were defined or libraries changed since.
    std::shared_ptr<DisplayObject> create(const std::string& name, ClassHandle& handle) const;
    template <class T> std::shared_ptr<T> createAs(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(create(name));
    }
    std::vector<std::string> codeClasses() const;
    // A number never handed out before, in any registry or run: what was found under an older
    // one may be out of date.
    static std::uint64_t freshStamp();

private:
    std::uint64_t stamp_ = freshStamp(); // new with every definition
    std::unordered_map<std::string, Factory> factories_; // every clip made looks here first
};

// Module code linked into the program: each module declares the classes it brings.
class ModuleCatalog {
public:
    using Registrar = std::function<void(ClassRegistry&)>;
    // Declares a module's code (called from a static initialiser in the module's sources).
    static bool declare(const std::string& module, Registrar registrar);
    static const Registrar* find(const std::string& module);

    // A library file several modules read as part of their own (a path under the assets folder),
    // with the values its {names} take for the module.
    struct SharedLibrary {
        std::string file;
        AssetLibrary::Values values;
        bool operator==(const SharedLibrary&) const = default;
    };
    using SharedLibraries = std::function<std::vector<SharedLibrary>(const std::string& module)>;
    // Says which shared libraries each module reads, asked whenever a module's library is read;
    // returns what said it before.
    static SharedLibraries shareLibraries(SharedLibraries which);
    static std::vector<SharedLibrary> sharedLibraries(const std::string& module);
};

} // namespace rt
