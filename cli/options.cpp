/*
 * Parses a subcommand's arguments once, in the constructor, into values and flags that the const
 * getters then look up. Both spellings of -o are first rewritten to --output, so one path handles
 * all options. The getters count on UsageError not returning: Required would otherwise read an
 * empty optional, and Choice would run off its end.
 */
#include "options.h"

#include "command_error.h"

namespace {

// The pointer leads into `known` and is good only as long as that vector is.
const KnownOption* Find(const std::vector<KnownOption>& known, const std::string& name) {
    for (const KnownOption& option : known) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

Options::Options(const std::vector<std::string>& arguments, const std::vector<KnownOption>& known) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (argument == "-o") {
            argument = "--output";
        } else if (argument.rfind("-o", 0) == 0 && argument.rfind("--", 0) != 0) {
            // "-oday.csv" becomes "--output=day.csv".
            argument = "--output=" + argument.substr(2);
        }
        // A bare "--" is refused too.
        if (argument.rfind("--", 0) != 0 || argument.size() == 2) {
            UsageError("unexpected argument '" + arguments[i] + "'");
        }
        std::string name = argument.substr(2);
        std::optional<std::string> value;
        // Splits at the first equals sign, so "--output=a=b.csv" keeps "a=b.csv" as its value.
        if (std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const KnownOption* option = Find(known, name);
        if (option == nullptr) {
            UsageError("unknown option --" + name);
        }
        if (!option->takesValue) {
            if (value) {
                UsageError("--" + name + " takes no value");
            }
            flags_.insert(name);
            continue;
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                UsageError("--" + name + " needs a value");
            }
            // The next argument is consumed whatever it looks like: in "--from --to", "--to" is
            // the value of from.
            value = arguments[++i];
        }
        values_[name] = *value;
    }
}

bool Options::Has(const std::string& name) const {
    return flags_.count(name) != 0 || values_.count(name) != 0;
}

std::optional<std::string> Options::Value(const std::string& name) const {
    auto found = values_.find(name);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string Options::Required(const std::string& name) const {
    std::optional<std::string> value = Value(name);
    if (!value) {
        UsageError("--" + name + " is required");
    }
    return *value;
}

std::string Options::Choice(const std::string& name, const std::vector<std::string>& choices,
                            const std::string& fallback) const {
    std::optional<std::string> value = Value(name);
    if (!value) {
        return fallback;
    }
    std::string allowed;
    for (const std::string& choice : choices) {
        if (*value == choice) {
            return choice;
        }
        // Collected only for the message below, as "csv, json".
        allowed += (allowed.empty() ? "" : ", ") + choice;
    }
    UsageError("--" + name + " must be one of " + allowed + ", not '" + *value + "'");
}

const std::vector<KnownOption>& CommonOptions() {
    static const std::vector<KnownOption> common = {{"dir", true}, {"help", false}};
    return common;
}

std::vector<KnownOption> WithCommonOptions(std::vector<KnownOption> own) {
    // `own` is a copy, so the caller's list is not changed.
    own.insert(own.end(), CommonOptions().begin(), CommonOptions().end());
    return own;
}
